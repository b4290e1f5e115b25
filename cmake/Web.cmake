# The WebAssembly build (emcmake, through scripts/build-web.sh): SDL2, Bullet and SQLite come
# from G51_WEB_DEPS, built there from Debian's source packages, under the same target names
# the native build gets from pkg-config and CMake's own modules. The header-only libraries
# are Debian's own headers; only their folders are put on the include path, never
# /usr/include, which holds the host's C library.
set(G51_WEB_DEPS "" CACHE PATH "SDL2, Bullet and SQLite built for WebAssembly (scripts/build-web.sh)")
if(NOT EXISTS "${G51_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "G51_WEB_DEPS (${G51_WEB_DEPS}) holds no WebAssembly SDL2: build with scripts/build-web.sh")
endif()

# Exceptions are caught by the engine around every component hook, so they stay on, as
# WebAssembly's own exception handling: emscripten's older JavaScript-based scheme sends every
# call that might throw inside a function with destructors through a JavaScript trampoline
# (invoke_*), which every frame's own code paid for. Browsers without it are years old.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE "${G51_WEB_DEPS}/include" "${G51_WEB_DEPS}/include/SDL2")
target_link_libraries(PkgConfig::SDL2 INTERFACE "${G51_WEB_DEPS}/lib/libSDL2.a")

add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_include_directories(PkgConfig::BULLET INTERFACE "${G51_WEB_DEPS}/include/bullet")
target_link_libraries(PkgConfig::BULLET INTERFACE "${G51_WEB_DEPS}/lib/libBulletDynamics.a"
  "${G51_WEB_DEPS}/lib/libBulletCollision.a" "${G51_WEB_DEPS}/lib/libLinearMath.a")

add_library(SQLite::SQLite3 INTERFACE IMPORTED)
target_include_directories(SQLite::SQLite3 INTERFACE "${G51_WEB_DEPS}/include")
target_link_libraries(SQLite::SQLite3 INTERFACE "${G51_WEB_DEPS}/lib/libsqlite3.a")

# nlohmann's headers sit in /usr/include/nlohmann: a folder of their own links to them.
set(g51_json_include "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${g51_json_include}")
if(NOT EXISTS "${g51_json_include}/nlohmann")
  file(CREATE_LINK /usr/include/nlohmann "${g51_json_include}/nlohmann" SYMBOLIC)
endif()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${g51_json_include}")

set(STB_INCLUDE_DIR /usr/include/stb)
# Emscripten's GL library comes with the link flags below; the native name resolves to nothing.
add_library(GLESv2 INTERFACE)
