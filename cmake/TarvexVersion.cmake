# The one version number, from project(VERSION ...), as a generated header
# every program includes ("TarvexVersion.h").
configure_file(${CMAKE_CURRENT_LIST_DIR}/TarvexVersion.h.in
  ${CMAKE_BINARY_DIR}/generated/TarvexVersion.h @ONLY)
add_library(tarvex_version INTERFACE)
target_include_directories(tarvex_version INTERFACE ${CMAKE_BINARY_DIR}/generated)
