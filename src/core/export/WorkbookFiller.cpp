#include "WorkbookFiller.h"

#include <zip.h>

#include <pugixml.hpp>

#include <map>
#include <memory>

#include "WorksheetCells.h"

namespace tarvex {
namespace {

// No part of a template comes near this; larger ones are refused rather than
// unpacked into memory.
constexpr zip_uint64_t kMaxPartSize = 64u << 20;

struct ZipCloser {
  void operator()(zip_t* za) const { zip_discard(za); }
};
struct SourceFreer {
  void operator()(zip_source_t* src) const { zip_source_free(src); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;
using SourcePtr = std::unique_ptr<zip_source_t, SourceFreer>;

std::optional<std::string> readPart(zip_t* za, const std::string& name) {
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat(za, name.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || st.size > kMaxPartSize)
    return std::nullopt;
  zip_file_t* file = zip_fopen(za, name.c_str(), 0);
  if (!file) return std::nullopt;
  std::string data(static_cast<size_t>(st.size), '\0');
  zip_int64_t got = zip_fread(file, data.data(), st.size);
  zip_fclose(file);
  if (got < 0 || static_cast<zip_uint64_t>(got) != st.size) return std::nullopt;
  return data;
}

bool parseXml(pugi::xml_document& doc, const std::string& text) {
  return doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
}

std::string_view localName(std::string_view name) {
  size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

std::string folderOf(const std::string& part) {
  size_t slash = part.rfind('/');
  return slash == std::string::npos ? "" : part.substr(0, slash + 1);
}

// A relationship target resolved against the folder of its source part.
std::string resolveTarget(const std::string& folder, std::string_view target) {
  std::string path = !target.empty() && target.front() == '/' ? std::string(target.substr(1))
                                                              : folder + std::string(target);
  std::vector<std::string> segments;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string seg = path.substr(start, end - start);
    if (seg == "..") {
      if (!segments.empty()) segments.pop_back();
    } else if (!seg.empty() && seg != ".") {
      segments.push_back(seg);
    }
    start = end + 1;
  }
  std::string out;
  for (const auto& seg : segments) out += (out.empty() ? "" : "/") + seg;
  return out;
}

// Id -> part name of the relationships of one part.
std::map<std::string, std::string> relationships(zip_t* za, const std::string& part, std::string* officeDocument) {
  std::map<std::string, std::string> out;
  std::string folder = folderOf(part);
  std::string base = part.substr(folder.size());
  std::optional<std::string> rels = readPart(za, folder + "_rels/" + base + ".rels");
  pugi::xml_document doc;
  if (!rels || !parseXml(doc, *rels)) return out;
  for (pugi::xml_node rel : doc.document_element().children()) {
    if (localName(rel.name()) != "Relationship") continue;
    std::string target = resolveTarget(folder, rel.attribute("Target").value());
    out[rel.attribute("Id").value()] = target;
    std::string_view type = rel.attribute("Type").value();
    if (officeDocument && type.ends_with("/officeDocument")) *officeDocument = target;
  }
  return out;
}

// Part names of the worksheets by their names in the workbook.
std::map<std::string, std::string> worksheetParts(zip_t* za) {
  std::map<std::string, std::string> out;
  std::string workbook;
  relationships(za, "", &workbook);
  if (workbook.empty()) return out;
  std::optional<std::string> xml = readPart(za, workbook);
  pugi::xml_document doc;
  if (!xml || !parseXml(doc, *xml)) return out;
  std::map<std::string, std::string> rels = relationships(za, workbook, nullptr);
  for (pugi::xml_node sheets : doc.document_element().children()) {
    if (localName(sheets.name()) != "sheets") continue;
    for (pugi::xml_node sheet : sheets.children()) {
      if (localName(sheet.name()) != "sheet") continue;
      for (pugi::xml_attribute attr : sheet.attributes()) {
        std::string_view name = attr.name();
        if (name.find(':') == std::string_view::npos || localName(name) != "id") continue;
        auto it = rels.find(attr.value());
        if (it != rels.end()) out[sheet.attribute("name").value()] = it->second;
      }
    }
  }
  return out;
}

// The text of a part as it will be written: an earlier change, or the archive's.
std::optional<std::string> currentPart(zip_t* za, const std::map<std::string, std::string>& changed,
                                       const std::string& name) {
  auto it = changed.find(name);
  if (it != changed.end()) return it->second;
  return readPart(za, name);
}

// A workbook template becomes a plain workbook, as a new workbook made from it would.
bool markAsWorkbook(zip_t* za, std::map<std::string, std::string>& changed) {
  const std::string name = "[Content_Types].xml";
  std::optional<std::string> types = currentPart(za, changed, name);
  if (!types) return false;
  const std::string from = "spreadsheetml.template.main+xml";
  const std::string to = "spreadsheetml.sheet.main+xml";
  size_t at = types->find(from);
  if (at == std::string::npos) return true;
  types->replace(at, from.size(), to);
  changed[name] = std::move(*types);
  return true;
}

std::optional<std::string> readWholeSource(zip_source_t* src) {
  if (zip_source_open(src) < 0) return std::nullopt;
  std::string out;
  char buf[65536];
  for (;;) {
    zip_int64_t n = zip_source_read(src, buf, sizeof buf);
    if (n < 0) {
      zip_source_close(src);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  zip_source_close(src);
  return out;
}

// The template is only read, through a source over the caller's bytes that
// libzip never writes to nor frees.
ZipPtr openForReading(std::string_view bytes) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  zip_t* za = src ? zip_open_from_source(src, ZIP_RDONLY, &error) : nullptr;
  zip_error_fini(&error);
  if (src && !za) zip_source_free(src);  // a failed open leaves the source with us
  return ZipPtr(za);
}

// A new archive with every entry of `from` in its order, the changed parts
// replaced. It is written into a buffer libzip allocates and owns itself:
// rewriting a source over borrowed memory in place lets libzip 1.7 free that
// memory when it keeps the unchanged head of the archive.
std::optional<std::string> writeArchive(zip_t* from, const std::map<std::string, std::string>& changed) {
  zip_error_t error;
  zip_error_init(&error);
  SourcePtr target(zip_source_buffer_create(nullptr, 0, 0, &error));
  zip_error_fini(&error);
  if (!target) return std::nullopt;
  zip_error_init(&error);
  ZipPtr to(zip_open_from_source(target.get(), ZIP_TRUNCATE, &error));
  zip_error_fini(&error);
  if (!to) return std::nullopt;  // the source is still ours alone
  zip_source_keep(target.get());  // one reference for the archive, one to read the result

  zip_int64_t count = zip_get_num_entries(from, 0);
  size_t replaced = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    const char* name = zip_get_name(from, index, 0);
    if (!name) return std::nullopt;
    zip_source_t* part = nullptr;
    auto it = changed.find(name);
    if (it != changed.end()) {
      ++replaced;
      part = zip_source_buffer(to.get(), it->second.data(), it->second.size(), 0);
    } else {
      zip_stat_t st;
      zip_stat_init(&st);
      if (zip_stat_index(from, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || st.size > kMaxPartSize)
        return std::nullopt;
      part = zip_source_zip(to.get(), from, index, 0, 0, -1);
    }
    if (!part) return std::nullopt;
    if (zip_file_add(to.get(), name, part, ZIP_FL_ENC_UTF_8) < 0) {
      zip_source_free(part);  // not taken over when adding fails
      return std::nullopt;
    }
  }
  if (replaced != changed.size()) return std::nullopt;  // a change found no entry to go to
  // A failed write leaves the archive open; `to` discards it with its sources.
  if (zip_close(to.get()) < 0) return std::nullopt;
  to.release();
  return readWholeSource(target.get());
}

}  // namespace

std::optional<std::string> fillWorkbook(std::string_view workbookBytes, const std::vector<CellText>& cells) {
  ZipPtr za = openForReading(workbookBytes);
  if (!za) return std::nullopt;

  std::map<std::string, std::string> parts = worksheetParts(za.get());
  std::map<std::string, std::vector<CellText>> bySheet;
  std::vector<std::string> order;
  for (const CellText& cell : cells) {
    if (!bySheet.contains(cell.sheet)) order.push_back(cell.sheet);
    bySheet[cell.sheet].push_back(cell);
  }
  std::map<std::string, std::string> changed;  // part name -> new text
  for (const std::string& sheet : order) {
    auto part = parts.find(sheet);
    if (part == parts.end()) return std::nullopt;
    std::optional<std::string> xml = currentPart(za.get(), changed, part->second);
    if (!xml || !setWorksheetCells(*xml, bySheet[sheet])) return std::nullopt;
    changed[part->second] = std::move(*xml);
  }
  if (!markAsWorkbook(za.get(), changed)) return std::nullopt;
  return writeArchive(za.get(), changed);
}

}  // namespace tarvex
