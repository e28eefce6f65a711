# Reads config/velmora.conf (KEY = value lines, # comments) and writes
# GameSecrets.h with one constexpr string per key. The values never appear
# in the build log.
set(VELMORA_CONFIG_FILE ${CMAKE_SOURCE_DIR}/config/velmora.conf)
set(VELMORA_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VELMORA_CONFIG_FILE})

file(STRINGS ${VELMORA_CONFIG_FILE} _velmora_config_lines)
set(_velmora_config_body "")
foreach(line IN LISTS _velmora_config_lines)
  if(line MATCHES "^[ \t]*#" OR line MATCHES "^[ \t]*$")
    continue()
  endif()
  if(NOT line MATCHES "^[ \t]*([A-Z0-9_]+)[ \t]*=[ \t]*(.*)$")
    message(FATAL_ERROR "config/velmora.conf: cannot read line '${line}'")
  endif()
  set(_key ${CMAKE_MATCH_1})
  string(STRIP "${CMAKE_MATCH_2}" _value)
  # A raw string literal keeps quotes and backslashes of the value intact.
  string(APPEND _velmora_config_body "    inline constexpr const char* ${_key} = R\"velmora(${_value})velmora\";\n")
endforeach()

file(CONFIGURE OUTPUT ${VELMORA_GENERATED_DIR}/GameSecrets.h CONTENT
"// Generated from config/velmora.conf at configure time. Do not edit.
#pragma once
namespace GameSecrets {
${_velmora_config_body}}
" @ONLY)
