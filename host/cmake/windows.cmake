# The Windows host, cross-built with MinGW-w64 (make windows): Motoquill.exe on
# WebView2, one file with every asset embedded, and its tests, which
# scripts/test-windows.sh runs under Wine. The page and the packed tables come
# from the native tree (MOTOQUILL_NATIVE_BUILD), which builds and packs them.
enable_language(C)
enable_language(RC)
# Windows 10 and later; the wide-character interfaces.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00 WINVER=0x0A00)

set(MOTOQUILL_NATIVE_BUILD "" CACHE PATH "The native build tree that packed the page (make windows sets it)")
set(MQ_NATIVE_GEN ${MOTOQUILL_NATIVE_BUILD}/host/generated)
set(MQ_PACKER ${MOTOQUILL_NATIVE_BUILD}/host/motoquill-pack-assets)
set(MQ_PAGE_DIST ${PROJECT_SOURCE_DIR}/web/dist)
foreach(needed ${MQ_NATIVE_GEN}/test_assets.cpp ${MQ_PACKER} ${MQ_PAGE_DIST}/index.html)
  if(NOT EXISTS ${needed})
    message(FATAL_ERROR "no ${needed}: build the native tree's motoquill-assets and "
                        "motoquill-test-assets first (make windows does)")
  endif()
endforeach()

# --- the portable host -----------------------------------------------------------------
set(MQ_HOST_THREAD_SOURCE src/platform/win32/thread_win32.cpp)
set(MQ_HOST_PLATFORM_SOURCES src/platform/win32/stored_file_win32.cpp src/platform/win32/wide_text.cpp)
set(MQ_BROTLI_DECODER mq-brotlidec)
include(cmake/host_core.cmake)
target_link_libraries(motoquill-host-core PUBLIC advapi32)  # a stored file's owner

# --- the WebView2 SDK (restored by scripts/bootstrap.sh; never in the repository) ---
file(READ windows/webview2-sdk.csproj MQ_SDK_PROJECT)
string(REGEX MATCH "Include=\"Microsoft.Web.WebView2\" Version=\"([^\"]+)\"" _ "${MQ_SDK_PROJECT}")
set(MQ_WEBVIEW2_VERSION ${CMAKE_MATCH_1})
set(MQ_WEBVIEW2_SDK ${CMAKE_BINARY_DIR}/nuget/microsoft.web.webview2/${MQ_WEBVIEW2_VERSION})
if(NOT EXISTS ${MQ_WEBVIEW2_SDK}/build/native/include/WebView2.h)
  message(FATAL_ERROR "the WebView2 SDK ${MQ_WEBVIEW2_VERSION} is not in ${MQ_WEBVIEW2_SDK}: "
                      "scripts/bootstrap.sh restores it (WINDOWS_BUILD=${CMAKE_BINARY_DIR})")
endif()
# The header asks for "EventToken.h"; MinGW spells it in lower case. Written only when it
# changes: a rewrite on every configure would rebuild everything that includes the SDK.
file(CONFIGURE OUTPUT ${MQ_HOST_GEN}/sdk-shim/EventToken.h CONTENT "#include <eventtoken.h>\n")

# --- Brotli, from its C sources (scripts/bootstrap.sh fetches Debian's source package) ---
set(MQ_BROTLI_SRC ${CMAKE_BINARY_DIR}/brotli-src/c)
if(NOT EXISTS ${MQ_BROTLI_SRC}/dec/decode.c)
  message(FATAL_ERROR "no Brotli sources in ${MQ_BROTLI_SRC}: scripts/bootstrap.sh fetches them")
endif()
file(GLOB MQ_BROTLI_COMMON ${MQ_BROTLI_SRC}/common/*.c)
file(GLOB MQ_BROTLI_DEC ${MQ_BROTLI_SRC}/dec/*.c)
file(GLOB MQ_BROTLI_ENC ${MQ_BROTLI_SRC}/enc/*.c)
add_library(mq-brotlidec STATIC ${MQ_BROTLI_COMMON} ${MQ_BROTLI_DEC})
target_include_directories(mq-brotlidec SYSTEM PUBLIC ${MQ_BROTLI_SRC}/include)
add_library(mq-brotlienc STATIC ${MQ_BROTLI_ENC})  # the tests' fixtures only
target_link_libraries(mq-brotlienc PUBLIC mq-brotlidec)

# --- the Windows file set ------------------------------------------------------------
add_library(motoquill-host-webview2 STATIC
  src/platform/webview2/application.cpp
  src/platform/webview2/asset_requests.cpp
  src/platform/webview2/com.cpp
  src/platform/webview2/context_menu.cpp
  src/platform/webview2/crash_recovery.cpp
  src/platform/webview2/download_saving.cpp
  src/platform/webview2/environment_options.cpp
  src/platform/webview2/failure_text.cpp
  src/platform/webview2/host_channel.cpp
  src/platform/webview2/notice_bar.cpp
  src/platform/webview2/page_zoom.cpp
  src/platform/webview2/runtime_loader.cpp
  src/platform/webview2/self_check.cpp
  src/platform/webview2/session_keeping.cpp
  src/platform/webview2/user_data.cpp
  src/platform/webview2/webview_glue.cpp
  src/platform/webview2/window_metrics.cpp)
target_include_directories(motoquill-host-webview2 SYSTEM PUBLIC
  ${MQ_WEBVIEW2_SDK}/build/native/include ${MQ_HOST_GEN}/sdk-shim)
target_include_directories(motoquill-host-webview2 PUBLIC src/platform/webview2)
# Microsoft's loader, linked in: it finds the runtime as documented (policies, WEBVIEW2_*
# variables, channels, EdgeUpdate). Compiled with MSVC, it needs a few pieces of MSVC's runtime
# (msvc_runtime.cpp, compiled into each executable: the archive comes after the loader's
# objects that use them), and it defines some interface identifiers that the SDK's header
# defines too, hence the multiple definitions allowed.
target_sources(motoquill-host-webview2 INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/webview2/msvc_runtime.cpp)
target_link_libraries(motoquill-host-webview2 PUBLIC motoquill-host-core
  ${MQ_WEBVIEW2_SDK}/build/native/x64/WebView2LoaderStatic.lib
  ole32 shell32 shlwapi comdlg32 user32 advapi32 bcrypt uuid)
target_link_options(motoquill-host-webview2 PUBLIC -Wl,--allow-multiple-definition)

# --- the page, with the Windows application's own desktop notices ----------------------
set(MQ_NOTICES_NAME THIRD-PARTY-NOTICES-DESKTOP.txt)
set(MQ_NOTICES ${MQ_HOST_GEN}/${MQ_NOTICES_NAME})
set(MQ_WINDOWS_PAGE ${CMAKE_BINARY_DIR}/page)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(
  OUTPUT ${MQ_NOTICES}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/tools/windows_notices.py ${MQ_NOTICES}
          "${MQ_PRODUCT} ${MQ_VERSION}" ${CMAKE_BINARY_DIR}/brotli-src ${MQ_WEBVIEW2_SDK}
  DEPENDS tools/windows_notices.py
  COMMENT "Writing the Windows application's notices"
  VERBATIM)
# The packer runs on every build and rewrites its output only when a file changed. The page
# goes in without what only a browser shows (desktop_page.cmake).
include(cmake/desktop_page.cmake)
mq_web_only_files(MQ_WEB_ONLY_FILES ${MQ_WINDOWS_PAGE})
add_custom_target(motoquill-windows-assets
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${MQ_WINDOWS_PAGE}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${MQ_PAGE_DIST} ${MQ_WINDOWS_PAGE}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${MQ_WEB_ONLY_FILES}
  COMMAND ${CMAKE_COMMAND} -E copy ${MQ_NOTICES} ${MQ_WINDOWS_PAGE}/${MQ_NOTICES_NAME}
  COMMAND ${MQ_PACKER} --dist ${MQ_WINDOWS_PAGE} --out ${MQ_HOST_GEN}/page_assets.cpp
  BYPRODUCTS ${MQ_HOST_GEN}/page_assets.cpp
  DEPENDS ${MQ_NOTICES}
  COMMENT "Packing the page for Windows"
  VERBATIM)

# --- Motoquill.exe -------------------------------------------------------------------
set(MQ_WINDOWS_EXECUTABLE ${MQ_PRODUCT})
string(REGEX REPLACE "^[^.]+\\.([^.]+)\\..*$" "\\1" MQ_COMPANY "${MQ_APP_ID}")  # com.<company>.<app>
set(MQ_MANIFEST_FILE ${MQ_HOST_GEN}/Motoquill.manifest)
configure_file(windows/Motoquill.manifest ${MQ_MANIFEST_FILE} @ONLY)
# The application's icon, from the page's own icon picture.
set(MQ_ICON_PNG ${PROJECT_SOURCE_DIR}/web/public/images/motoquill-icon-512.png)
set(MQ_ICON_FILE ${MQ_HOST_GEN}/Motoquill.ico)
find_program(MQ_CONVERT convert REQUIRED)
add_custom_command(
  OUTPUT ${MQ_ICON_FILE}
  COMMAND ${MQ_CONVERT} ${MQ_ICON_PNG} -define icon:auto-resize=256,64,48,32,24,16 ${MQ_ICON_FILE}
  DEPENDS ${MQ_ICON_PNG}
  COMMENT "Making the application icon"
  VERBATIM)
configure_file(windows/Motoquill.rc.in ${MQ_HOST_GEN}/Motoquill.rc @ONLY)
set_source_files_properties(${MQ_HOST_GEN}/Motoquill.rc PROPERTIES OBJECT_DEPENDS "${MQ_ICON_FILE};${MQ_MANIFEST_FILE}")

# The packed page, compiled once for the executable and the test that shows it in Chromium.
add_library(motoquill-windows-page-assets OBJECT ${MQ_HOST_GEN}/page_assets.cpp)
add_dependencies(motoquill-windows-page-assets motoquill-windows-assets)
target_include_directories(motoquill-windows-page-assets PRIVATE src)

add_executable(Motoquill WIN32
  src/host_main.cpp
  src/platform/webview2/win_main.cpp
  ${MQ_HOST_GEN}/Motoquill.rc)
target_link_libraries(Motoquill PRIVATE motoquill-windows-page-assets motoquill-host-webview2)
# Terminal-server aware, and subsystem 6.0 (the binutils default is older than Windows 10).
target_link_options(Motoquill PRIVATE -municode -mwindows -s -Wl,--tsaware
                    -Wl,--major-subsystem-version,6 -Wl,--minor-subsystem-version,0)

# --- tests (scripts/test-windows.sh runs them under Wine) -------------------------------
set(GTEST_DIR /usr/src/googletest CACHE PATH "GoogleTest's sources (Debian's googletest)")
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${GTEST_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

add_executable(motoquill-host-tests
  ${MQ_HOST_UNIT_TESTS}
  tests/unit/thread_win32_test.cpp
  ${MQ_NATIVE_GEN}/test_assets.cpp)
target_include_directories(motoquill-host-tests PRIVATE tests/unit)
# Wine shows the machine's files on drive Z:.
target_compile_definitions(motoquill-host-tests PRIVATE
  MQ_PROJECT_VERSION="${PROJECT_VERSION}"
  MQ_PACKED_FOLDER="Z:${CMAKE_CURRENT_SOURCE_DIR}/tests/unit/packed-folder"
  MQ_PACKED_EXTRA="Z:${CMAKE_CURRENT_SOURCE_DIR}/tests/unit/extra-notes.txt")
target_link_libraries(motoquill-host-tests PRIVATE motoquill-host-core mq-brotlienc gtest_main)

add_executable(motoquill-webview2-tests
  tests/windows/asset_requests_test.cpp
  tests/windows/context_menu_test.cpp
  tests/windows/download_saving_test.cpp
  tests/windows/failure_text_test.cpp
  tests/windows/host_channel_test.cpp
  tests/windows/page_zoom_test.cpp
  tests/windows/self_check_test.cpp
  tests/windows/session_keeping_test.cpp
  tests/windows/stored_file_win32_test.cpp
  tests/windows/webview_glue_test.cpp
  tests/windows/window_test.cpp
  tests/windows/user_data_test.cpp)
target_include_directories(motoquill-webview2-tests PRIVATE tests/windows tests/unit)
target_link_libraries(motoquill-webview2-tests PRIVATE motoquill-host-webview2 mq-brotlienc gtest_main)

# Reads a window's size and DPI, a dialog's text, and an executable's version
# strings, for the tests of the real Motoquill.exe.
add_executable(motoquill-window-probe tests/windows/window_probe.cpp)
target_link_libraries(motoquill-window-probe PRIVATE user32 version)
target_link_options(motoquill-window-probe PRIVATE -municode)

# The document scripts as the host adds them, for their test in Chromium.
add_executable(motoquill-document-scripts tests/windows/print_document_scripts.cpp)
target_link_libraries(motoquill-document-scripts PRIVATE motoquill-host-webview2)
target_link_options(motoquill-document-scripts PRIVATE -municode)

# The host's own glue and the executable's asset table on a fake view, for the test that shows
# the real page in Chromium.
add_executable(motoquill-page-host tests/windows/page_host.cpp)
target_include_directories(motoquill-page-host PRIVATE tests/windows)
target_link_libraries(motoquill-page-host PRIVATE motoquill-windows-page-assets motoquill-host-webview2)
target_link_options(motoquill-page-host PRIVATE -municode)

# A DLL to plant beside a copy of Motoquill.exe: the test checks that it is never loaded.
# Kept out of bin/, where the executable must stand alone.
add_library(motoquill-planted-dll SHARED tests/windows/planted_dll.c)
set_target_properties(motoquill-planted-dll PROPERTIES PREFIX "" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/test-dlls)

# A stand-in for the WebView2 Runtime's DLL, registered in the test prefix so that the real
# Motoquill.exe runs its whole start-up (tests/windows/standin_runtime.cpp).
add_library(motoquill-standin-runtime SHARED tests/windows/standin_runtime.cpp)
target_include_directories(motoquill-standin-runtime PRIVATE tests/windows)
target_link_libraries(motoquill-standin-runtime PRIVATE motoquill-host-webview2)
target_link_options(motoquill-standin-runtime PRIVATE -static -static-libgcc -static-libstdc++)
set_target_properties(motoquill-standin-runtime PROPERTIES PREFIX "" OUTPUT_NAME EmbeddedBrowserWebView
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/test-dlls/standin)
