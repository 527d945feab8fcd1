#include "WorkbookFiller.h"

#include <zip.h>

#include <pugixml.hpp>

#include <deque>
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

// A workbook template becomes a plain workbook, as a new workbook made from it would.
bool markAsWorkbook(zip_t* za, std::deque<std::string>& buffers) {
  const std::string name = "[Content_Types].xml";
  std::optional<std::string> types = readPart(za, name);
  if (!types) return false;
  const std::string from = "spreadsheetml.template.main+xml";
  const std::string to = "spreadsheetml.sheet.main+xml";
  size_t at = types->find(from);
  if (at == std::string::npos) return true;
  types->replace(at, from.size(), to);
  buffers.push_back(std::move(*types));
  zip_source_t* src = zip_source_buffer(za, buffers.back().data(), buffers.back().size(), 0);
  if (!src) return false;
  if (zip_file_add(za, name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
    zip_source_free(src);
    return false;
  }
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

}  // namespace

std::optional<std::string> fillWorkbook(std::string_view workbookBytes, const std::vector<CellText>& cells) {
  // libzip writes the changed archive back into this buffer source.
  zip_error_t error;
  zip_error_init(&error);
  SourcePtr source(zip_source_buffer_create(workbookBytes.data(), workbookBytes.size(), 0, &error));
  zip_error_fini(&error);
  if (!source) return std::nullopt;
  zip_error_init(&error);
  ZipPtr za(zip_open_from_source(source.get(), 0, &error));
  zip_error_fini(&error);
  if (!za) return std::nullopt;
  zip_source_keep(source.get());

  std::map<std::string, std::string> parts = worksheetParts(za.get());
  std::map<std::string, std::vector<CellText>> bySheet;
  std::vector<std::string> order;
  for (const CellText& cell : cells) {
    if (!bySheet.contains(cell.sheet)) order.push_back(cell.sheet);
    bySheet[cell.sheet].push_back(cell);
  }
  std::deque<std::string> buffers;  // must outlive zip_close
  for (const std::string& sheet : order) {
    auto part = parts.find(sheet);
    if (part == parts.end()) return std::nullopt;
    std::optional<std::string> xml = readPart(za.get(), part->second);
    if (!xml || !setWorksheetCells(*xml, bySheet[sheet])) return std::nullopt;
    buffers.push_back(std::move(*xml));
    zip_source_t* src = zip_source_buffer(za.get(), buffers.back().data(), buffers.back().size(), 0);
    if (!src) return std::nullopt;
    zip_int64_t index = zip_name_locate(za.get(), part->second.c_str(), 0);
    if (index < 0 || zip_file_replace(za.get(), static_cast<zip_uint64_t>(index), src, 0) < 0) {
      zip_source_free(src);
      return std::nullopt;
    }
  }
  if (!markAsWorkbook(za.get(), buffers)) return std::nullopt;
  if (zip_close(za.get()) < 0) return std::nullopt;
  za.release();
  return readWholeSource(source.get());
}

}  // namespace tarvex
