# The portable host, the same for every platform: its identity header, the
# embedded host scripts and the motoquill-host-core library. The includer sets
# MQ_HOST_THREAD_SOURCE (the platform's named thread) and MQ_BROTLI_DECODER
# (the target to link for Brotli decoding), and may set MQ_HOST_PLATFORM_SOURCES (the
# platform's stored-file reader).
set(MQ_HOST_GEN ${CMAKE_CURRENT_BINARY_DIR}/generated)
include(${CMAKE_CURRENT_LIST_DIR}/identity.cmake)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/src/identity.hpp.in ${MQ_HOST_GEN}/identity.hpp @ONLY)

add_custom_command(
  OUTPUT ${MQ_HOST_GEN}/host_scripts.hpp
  COMMAND ${CMAKE_COMMAND} -DOUT=${MQ_HOST_GEN}/host_scripts.hpp
          -DINTERNALS=${CMAKE_CURRENT_SOURCE_DIR}/src/scripts/host_internals.js
          -DROUTING=${CMAKE_CURRENT_SOURCE_DIR}/src/scripts/link_routing.js
          -DDROPS=${CMAKE_CURRENT_SOURCE_DIR}/src/scripts/drop_guard.js
          -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/embed_scripts.cmake
  DEPENDS src/scripts/host_internals.js src/scripts/link_routing.js src/scripts/drop_guard.js
          cmake/embed_scripts.cmake
  COMMENT "Embedding the host scripts")

add_library(motoquill-host-core STATIC
  src/app_context.cpp
  src/asset_answer.cpp
  src/asset_resolver.cpp
  src/command_line.cpp
  src/content_type.cpp
  src/link_policy.cpp
  src/link_routing_call.cpp
  src/session_record.cpp
  src/start_sequence.cpp
  src/zoom.cpp
  ${MQ_HOST_THREAD_SOURCE}
  ${MQ_HOST_PLATFORM_SOURCES}
  ${MQ_HOST_GEN}/host_scripts.hpp)
target_include_directories(motoquill-host-core PUBLIC src ${MQ_HOST_GEN})
target_link_libraries(motoquill-host-core PUBLIC ${MQ_BROTLI_DECODER})

# The host's portable unit tests (tests/unit), for either platform's test executable.
set(MQ_HOST_UNIT_TESTS
  tests/unit/asset_answer_test.cpp
  tests/unit/asset_resolver_test.cpp
  tests/unit/content_type_test.cpp
  tests/unit/crash_notice_test.cpp
  tests/unit/link_policy_test.cpp
  tests/unit/packed_table_test.cpp
  tests/unit/session_record_test.cpp
  tests/unit/start_sequence_test.cpp
  tests/unit/zoom_test.cpp)
