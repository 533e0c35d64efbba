# The web build's output: build/web/ holds the page, the loader (.js), the program (.wasm) and the
# packed resources (.data), plus the manifest, icon and service worker that make it an app offline.
set(LASTEVAC_WEB_SITE "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the web build writes its site")
set_target_properties(lastevac PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${LASTEVAC_WEB_SITE}" SUFFIX ".js")
# The resources at /resources (next to the program, where the game looks first) and the fonts where
# the font library looks for them; the data folder is mounted by the page (web/shell.js).
set(web_fonts /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
target_link_options(lastevac PRIVATE
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/resources@/resources"
  "--pre-js=${CMAKE_SOURCE_DIR}/web/shell.js")
foreach(font ${web_fonts})
  target_link_options(lastevac PRIVATE "SHELL:--preload-file ${font}@${font}")
endforeach()
file(GLOB_RECURSE web_resources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*)
set_property(TARGET lastevac APPEND PROPERTY LINK_DEPENDS ${web_resources} ${CMAKE_SOURCE_DIR}/web/shell.js)
add_custom_command(TARGET lastevac POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/web -DSITE=${LASTEVAC_WEB_SITE}
          -P ${CMAKE_SOURCE_DIR}/cmake/WebSite.cmake)
