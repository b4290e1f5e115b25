# The page: our own garage51.html, the game's garage51.js and .wasm, and garage51.data holding
# the files the game reads (the course, the font at the path the native build reads it from,
# and the test scripts, which garage51.html?script=NAME runs). The page is copied rather than
# made by emcc, whose HTML step needs a minifier that Debian's emscripten cannot call.
set_target_properties(garage51 PROPERTIES SUFFIX ".js")
add_custom_command(TARGET garage51 POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/app/web/garage51.html ${CMAKE_BINARY_DIR}/garage51.html)
file(GLOB g51_web_scripts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/*.g51 ${CMAKE_SOURCE_DIR}/tests/web/*.g51)
# (SHELL: keeps each flag with its value: CMake drops repeated link options.)
set(g51_web_pack
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
foreach(script ${g51_web_scripts})
  get_filename_component(name ${script} NAME)
  list(APPEND g51_web_pack "SHELL:--preload-file ${script}@/scripts/${name}")
endforeach()
target_link_options(garage51 PRIVATE
  "SHELL:-s USE_WEBGL2=1" "SHELL:-s MIN_WEBGL_VERSION=2" "SHELL:-s MAX_WEBGL_VERSION=2"
  "SHELL:-s ALLOW_MEMORY_GROWTH=1" "SHELL:-s INITIAL_MEMORY=134217728"
  "SHELL:-s ENVIRONMENT=web" "SHELL:-s EXPORTED_RUNTIME_METHODS=[\"FS\",\"ccall\",\"UTF8ToString\"]"
  "-lidbfs.js"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/app/web/pre.js"
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/app/web/library.js"
  ${g51_web_pack})
set_property(TARGET garage51 APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/app/web/garage51.html ${CMAKE_SOURCE_DIR}/app/web/pre.js
  ${CMAKE_SOURCE_DIR}/app/web/library.js ${g51_web_scripts})
