# Turns the host's scripts into string constants:
#   cmake -DOUT=header -DINTERNALS=file.js -DROUTING=file.js -DDROPS=file.js -P embed_scripts.cmake
file(READ "${INTERNALS}" internals)
file(READ "${ROUTING}" routing)
file(READ "${DROPS}" drops)
foreach(text IN ITEMS internals routing drops)
  string(FIND "${${text}}" ")mqjs\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${text} script contains the raw-string delimiter")
  endif()
endforeach()
set(content "// Generated from host/src/scripts; do not edit.
#pragma once
namespace motoquill::host {
inline constexpr char kHostInternalsScript[] = R\"mqjs(${internals})mqjs\";
inline constexpr char kLinkRoutingScript[] = R\"mqjs(${routing})mqjs\";
inline constexpr char kDropGuardScript[] = R\"mqjs(${drops})mqjs\";
}  // namespace motoquill::host
")
file(WRITE "${OUT}.tmp" "${content}")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
