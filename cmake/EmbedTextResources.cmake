# Run as a script: writes OUTPUT, a C++ file holding every file of
# RESOURCES as bytes, with the table that data/TextResource.cpp reads.
# Sixteen bytes a line; CMake's regular expressions have no {n} repeat.
set(_line "")
foreach(_ RANGE 1 16)
  string(APPEND _line "0x..,")
endforeach()
set(_arrays "")
set(_entries "")
set(_index 0)
foreach(resource IN LISTS RESOURCES)
  get_filename_component(_name ${resource} NAME_WE)
  file(READ ${resource} _hex HEX)
  string(LENGTH "${_hex}" _digits)
  math(EXPR _size "${_digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," _bytes "${_hex}")
  string(REGEX REPLACE "(${_line})" "\\1\n    " _bytes "${_bytes}")
  string(APPEND _arrays "const unsigned char resource${_index}[] = {\n    ${_bytes}0x00};\n")
  string(APPEND _entries "    {\"${_name}\", {reinterpret_cast<const char*>(resource${_index}), ${_size}}},\n")
  math(EXPR _index "${_index} + 1")
endforeach()
if(_index EQUAL 0)
  set(_table "std::span<const EmbeddedTextResource> EmbeddedTextResources() { return {}; }\n")
else()
  set(_table "std::span<const EmbeddedTextResource> EmbeddedTextResources() {\n    static const EmbeddedTextResource resources[] = {\n${_entries}    };\n    return resources;\n}\n")
endif()
file(WRITE ${OUTPUT}.tmp "// Generated from data/resources at build time. Do not edit.
#include \"data/TextResource.h\"

namespace {
${_arrays}}  // namespace

${_table}")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
