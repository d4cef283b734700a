# The libraries of the WebAssembly build, under the names the native build finds them
# by, so the layers' targets link the same way on both. scripts/web.sh builds SDL2,
# Dear ImGui and SQLite from Debian's source packages into CENTURION_WEB_PREFIX and
# links the header-only libraries (nlohmann-json, CLI11, glm, stb) into its include/.
# Emscripten brings the C and C++ libraries, OpenGL ES 3 (WebGL 2), EGL and OpenAL.

set(CENTURION_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "Where scripts/web.sh put the WebAssembly builds of the libraries")
set(web_include ${CENTURION_WEB_PREFIX}/include)
set(web_lib ${CENTURION_WEB_PREFIX}/lib)
foreach(required ${web_lib}/libSDL2.a ${web_lib}/libimgui.a ${web_lib}/libsqlite3.a ${web_include}/nlohmann)
  if(NOT EXISTS ${required})
    message(FATAL_ERROR "${required} is missing: scripts/web.sh --deps builds the web's libraries")
  endif()
endforeach()

function(centurion_web_library name)
  cmake_parse_arguments(arg "" "" "INCLUDE;LIBS;DEFINES;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(arg_INCLUDE)
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDE}"
                                             INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${arg_INCLUDE}")
  endif()
  if(arg_LIBS)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${arg_LIBS}")
  endif()
  if(arg_DEFINES)
    set_target_properties(${name} PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${arg_DEFINES}")
  endif()
  if(arg_OPTIONS)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_OPTIONS "${arg_OPTIONS}")
  endif()
endfunction()

# Emscripten has no threads without SharedArrayBuffer, which the page must not need.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
centurion_web_library(SQLite::SQLite3 INCLUDE ${web_include} LIBS ${web_lib}/libsqlite3.a)
centurion_web_library(nlohmann_json::nlohmann_json INCLUDE ${web_include})
centurion_web_library(CLI11::CLI11 INCLUDE ${web_include})
centurion_web_library(glm::glm INCLUDE ${web_include})
centurion_web_library(stb INCLUDE ${web_include}/stb)
set(CENTURION_STB_DIR ${web_include})
centurion_web_library(PkgConfig::CENTURION_SDL2 INCLUDE ${web_include}/SDL2 LIBS ${web_lib}/libSDL2.a)
# libepoxy's place is taken by the browser's WebGL 2 through Emscripten's GLES 3
# headers (web/include/epoxy/).
centurion_web_library(PkgConfig::CENTURION_EPOXY INCLUDE ${PROJECT_SOURCE_DIR}/web/include
                      OPTIONS -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1)
centurion_web_library(PkgConfig::CENTURION_IMGUI INCLUDE ${web_include}/imgui ${web_include}/stb LIBS ${web_lib}/libimgui.a
                      DEFINES IMGUI_IMPL_OPENGL_ES3)

# Debian's native hardening flags have no meaning in WebAssembly (the memory is checked
# by the engine), and -O2 keeps the script and the .wasm small and fast.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE "-O2")
# Emscripten's libc++ has only the experimental coroutine library (platform/Routine.h);
# its compiler warns that the experimental names are going away.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The game's failures are exceptions caught where they are logged (a component's
# operation, a driver command): Emscripten ignores them unless told otherwise. They are
# WebAssembly's own exceptions (every current browser has them): Emscripten's older
# JavaScript ones make each call inside a try a round trip through JavaScript, which
# costs the game's frame several times over.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# Desktop files whose job the page does its own way, with the same interface, in web/src/
# (links open in a new tab of the browser instead of through xdg-open).
set(CENTURION_WEB_REPLACED ${PROJECT_SOURCE_DIR}/desktop/LinkOpener.cpp)
add_compile_options("SHELL:-include ${PROJECT_SOURCE_DIR}/web/include/compat/StdCompat.h")
