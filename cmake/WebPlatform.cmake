# The web build's libraries: static WebAssembly builds that scripts/web-deps.sh makes from Debian's
# sources into build/web-deps/prefix, and Debian's header-only libraries copied beside them.
set(LASTEVAC_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "The web libraries' prefix")
if(NOT EXISTS "${LASTEVAC_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in ${LASTEVAC_WEB_PREFIX}: run scripts/web-build.sh")
endif()

# SDL, Box2D and SQLite: the engine's alone, as on the desktop.
add_library(lastevac_engine_libraries INTERFACE)
target_include_directories(lastevac_engine_libraries SYSTEM INTERFACE
  "${LASTEVAC_WEB_PREFIX}/include" "${LASTEVAC_WEB_PREFIX}/include/SDL2" "${LASTEVAC_WEB_PREFIX}/include/freetype2")
foreach(lib SDL2_ttf SDL2_image freetype box2d sqlite3 SDL2)
  target_link_libraries(lastevac_engine_libraries INTERFACE "${LASTEVAC_WEB_PREFIX}/lib/lib${lib}.a")
endforeach()

# The header-only libraries everyone uses, and the flags every web object and link needs.
add_library(lastevac_common_libraries INTERFACE)
target_include_directories(lastevac_common_libraries SYSTEM INTERFACE "${LASTEVAC_WEB_PREFIX}/headers")
target_compile_definitions(lastevac_common_libraries INTERFACE FMT_HEADER_ONLY SPDLOG_FMT_EXTERNAL)
# Exceptions on: without them a throw anywhere (a bad level file, a full disk) aborts the page.
# clang 14 reads the coroutine types from std::experimental (the libc++ here has no <coroutine>) and
# warns that a later clang will not; this toolchain is pinned, so the warning says nothing to act on.
target_compile_options(lastevac_common_libraries INTERFACE -fexceptions -Wno-deprecated-experimental-coroutine)
target_link_options(lastevac_common_libraries INTERFACE
  -fexceptions
  # The heap starts at what the home screen and a level need (about 35 MB at the peak of the browser
  # test) and grows when a scene needs more: on a phone the wasm heap is the game's whole footprint.
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=33554432
  -sTOTAL_STACK=1048576
  -sMIN_WEBGL_VERSION=1
  -sMAX_WEBGL_VERSION=2
  -sFORCE_FILESYSTEM=1
  # SDL's audio opens through these helpers; without them the page throws when sound starts. They are
  # read from a file: their names begin with '$', which no quoting carries through CMake and ninja.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json"
  "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"IDBFS\",\"addRunDependency\",\"removeRunDependency\",\"ccall\"]"
  -lidbfs.js
  -sENVIRONMENT=web,node
  -sEXIT_RUNTIME=0)

# The game links its libraries whole (components register themselves); CMake knows no such feature for
# this toolchain, and its linker has the usual flags.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
