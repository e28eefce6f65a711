# The browser build's libraries under the desktop build's target names.
# scripts/web builds SDL2, FreeType, libsodium and GoogleTest from Debian's
# sources into VELMORA_WEB_PREFIX and links Debian's header-only libraries
# (glm, nlohmann-json, stb) into VELMORA_WEB_HEADERS, so no host folder such
# as /usr/include (with the host's C library in it) reaches the compiler.
if(NOT VELMORA_WEB_PREFIX OR NOT VELMORA_WEB_HEADERS)
  message(FATAL_ERROR "the browser build is configured by scripts/web (VELMORA_WEB_PREFIX, VELMORA_WEB_HEADERS)")
endif()
set(VELMORA_BENCH OFF CACHE BOOL "" FORCE)

# velmora_web_library(TARGET [LIBS names...] [LINK flags...]): one imported target.
function(velmora_web_library target)
  cmake_parse_arguments(W "" "" "LIBS;INCLUDES;LINK" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} INTERFACE ${VELMORA_WEB_PREFIX}/include ${VELMORA_WEB_HEADERS} ${W_INCLUDES})
  foreach(lib IN LISTS W_LIBS)
    target_link_libraries(${target} INTERFACE ${VELMORA_WEB_PREFIX}/lib/lib${lib}.a)
  endforeach()
  target_link_options(${target} INTERFACE ${W_LINK})
endfunction()

# SDL's emscripten drivers call two of emscripten's JavaScript helpers that
# are only linked when asked for (emscripten's own SDL port asks the same).
# Their names start with a dollar, which no make and shell pass on
# unharmed: they are in a response file.
velmora_web_library(SDL2::SDL2 LIBS SDL2 INCLUDES ${VELMORA_WEB_PREFIX}/include/SDL2
                    LINK "@${CMAKE_SOURCE_DIR}/web/sdl-helpers.rsp")
velmora_web_library(glm::glm)
velmora_web_library(nlohmann_json::nlohmann_json)
# Debian's libstb is a shared library for the host; stb_image's code is
# compiled from Debian's header instead.
add_library(velmora_web_stb_image STATIC ${CMAKE_SOURCE_DIR}/web/StbImage.c)
target_include_directories(velmora_web_stb_image PRIVATE ${VELMORA_WEB_HEADERS}/stb)
velmora_web_library(PkgConfig::STB INCLUDES ${VELMORA_WEB_HEADERS}/stb)
target_link_libraries(PkgConfig::STB INTERFACE velmora_web_stb_image)
velmora_web_library(Freetype::Freetype LIBS freetype INCLUDES ${VELMORA_WEB_PREFIX}/include/freetype2)
velmora_web_library(PkgConfig::SODIUM LIBS sodium)
# WebGL 2 is OpenGL ES 3.0; emscripten's GL library speaks it.
velmora_web_library(PkgConfig::GLES LINK -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
# The network client goes through the browser's fetch instead of libcurl.
velmora_web_library(CURL::libcurl LINK -sFETCH=1)
velmora_web_library(GTest::gtest LIBS gtest)
velmora_web_library(GTest::gmock LIBS gmock)

# Every binary may grow its memory; the test suites run under node. The game
# catches exceptions (a malformed answer from the network, a thread that
# cannot start), so they are caught in the browser too.
add_compile_options(-fexceptions)
add_link_options(-sALLOW_MEMORY_GROWTH=1 -fexceptions "--post-js=${CMAKE_SOURCE_DIR}/web/rename-fix.js")

# The suites that need no GPU, no sockets and no programs of the desktop
# run under node (scripts/web --tests).
option(VELMORA_WEB_TESTS "Build the platform suites that run under node" OFF)
set(VELMORA_WEB_TEST_MODULES core tween save audio input physics)

# velmora_web_page(): the game as velmora.js and velmora.wasm, with the
# fonts it reads at their Debian paths in a preloaded file package, for
# web/index.html (scripts/web puts them together in build-web/site).
function(velmora_web_page)
  add_executable(velmora app/web/WebMain.cpp)
  target_link_libraries(velmora PRIVATE velmora_game)
  set(fonts "")
  foreach(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
               /usr/share/fonts/opentype/league-spartan/LeagueSpartan-ExtraBold.otf
               /usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf)
    list(APPEND fonts "--preload-file=${font}@${font}")
  endforeach()
  target_link_options(velmora PRIVATE -sENVIRONMENT=web -sEXIT_RUNTIME=0 -lidbfs.js -sINITIAL_MEMORY=128MB
                      -sEXPORTED_RUNTIME_METHODS=ccall ${fonts})
endfunction()
