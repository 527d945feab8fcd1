/*
 * Test helpers that convert between a zip archive held in a string and a map from entry name to
 * content, using libzip buffer sources, so tests never touch the disk. makeZip adds entries in the
 * map's sorted name order; zipEntries reads every entry back.
 */
#pragma once

#include <zip.h>

#include <map>
#include <string>
#include <string_view>

namespace tarvex::test {

// Every entry of a zip archive held in memory, by name; empty when the bytes
// are not an archive.
inline std::map<std::string, std::string> zipEntries(std::string_view bytes) {
  std::map<std::string, std::string> out;
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  // If opening fails the source still belongs to the caller and is freed below; once open, the
  // archive owns it and zip_discard releases both.
  zip_t* za = src ? zip_open_from_source(src, ZIP_RDONLY, &error) : nullptr;
  zip_error_fini(&error);
  if (!za) {
    if (src) zip_source_free(src);
    return out;
  }
  for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
    zip_stat_t st;
    if (zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st) != 0) continue;
    zip_file_t* f = zip_fopen_index(za, static_cast<zip_uint64_t>(i), 0);
    if (!f) continue;
    std::string data(static_cast<size_t>(st.size), '\0');
    zip_fread(f, data.data(), st.size);
    zip_fclose(f);
    out[st.name] = data;
  }
  zip_discard(za);
  return out;
}

// Builds a zip archive in memory from name -> content.
inline std::string makeZip(const std::map<std::string, std::string>& entries) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_t* za = zip_open_from_source(src, ZIP_TRUNCATE, &error);
  zip_error_fini(&error);
  // The extra reference keeps the buffer source alive after zip_close, which would otherwise free
  // it, so the written archive can be read back below.
  zip_source_keep(src);
  for (const auto& [name, content] : entries) {
    zip_source_t* part = zip_source_buffer(za, content.data(), content.size(), 0);
    zip_file_add(za, name.c_str(), part, ZIP_FL_ENC_UTF_8);
  }
  zip_close(za);
  std::string out;
  // Reopens the source after the close to read the finished archive out in 4096-byte chunks.
  zip_source_open(src);
  char buf[4096];
  for (zip_int64_t n; (n = zip_source_read(src, buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
  zip_source_close(src);
  zip_source_free(src);
  return out;
}

}  // namespace tarvex::test
