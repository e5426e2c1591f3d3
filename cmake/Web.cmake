# The browser build (Emscripten): the libraries that the native build finds
# through pkg-config and CMake packages come from a prefix of our own
# (scripts/build-web-deps: SDL2, Bullet, SQLite and stb built from Debian's
# sources; GLM and nlohmann/json headers), under the same target names, so
# the module lists below stay one for both builds.
set(VELMORA_WEB_DEPS "" CACHE PATH "Prefix with the browser builds of the libraries")
if(NOT VELMORA_WEB_DEPS OR NOT EXISTS "${VELMORA_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "VELMORA_WEB_DEPS must name the prefix that scripts/build-web-deps printed")
endif()

# Threads need SharedArrayBuffer (a page with cross-origin isolation); C++
# exceptions as Emscripten's JavaScript ones, since its wasm exceptions are
# left uncaught by this version.
add_compile_options(-pthread -fexceptions)
# This clang finds coroutines only under std::experimental (platform/core/StdCompat.h) and
# warns about each use.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-pthread -fexceptions)

function(velmora_web_target name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(ARG_INCLUDES)
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}")
  endif()
  if(ARG_LIBS)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARG_LIBS}")
  endif()
  if(ARG_OPTIONS)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_OPTIONS "${ARG_OPTIONS}")
  endif()
endfunction()

set(_deps "${VELMORA_WEB_DEPS}")
velmora_web_target(PkgConfig::SDL2 INCLUDES "${_deps}/include/SDL2" LIBS "${_deps}/lib/libSDL2.a")
# WebGL2 stands in for libepoxy: the GL entry points are Emscripten's own.
velmora_web_target(PkgConfig::EPOXY OPTIONS "-sMIN_WEBGL_VERSION=2;-sMAX_WEBGL_VERSION=2")
velmora_web_target(PkgConfig::BULLET INCLUDES "${_deps}/include/bullet"
  LIBS "${_deps}/lib/libBulletDynamics.a;${_deps}/lib/libBulletCollision.a;${_deps}/lib/libLinearMath.a")
velmora_web_target(SQLite::SQLite3 INCLUDES "${_deps}/include" LIBS "${_deps}/lib/libsqlite3.a")
# The remote configuration goes through the browser's fetch instead of libcurl.
velmora_web_target(CURL::libcurl OPTIONS "-sFETCH=1")
velmora_web_target(nlohmann_json::nlohmann_json INCLUDES "${_deps}/include")
velmora_web_target(glm::glm INCLUDES "${_deps}/include")
velmora_web_target(Threads::Threads)
set(STB_LIBRARY "${_deps}/lib/libstb.a")
# stb's headers, as <stb/...>, for the front end.
include_directories(SYSTEM "${_deps}/include")
unset(_deps)
