# The game as the package installs it: the .deb unpacked into a scratch root (as dpkg would lay it out),
# the installed binary run headless from another folder for a few hundred frames; it must find the
# resources of the package, not those of the tree it was built from.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/root ${WORK_DIR}/elsewhere)
execute_process(COMMAND dpkg -x ${DEB} ${WORK_DIR}/root RESULT_VARIABLE unpacked)
if(NOT unpacked EQUAL 0)
  message(FATAL_ERROR "dpkg -x failed: ${unpacked}")
endif()
set(root ${WORK_DIR}/root)
foreach(expected usr/games/lastevac usr/share/games/lastevac/resources/settings.json
                 usr/share/games/lastevac/resources/Scenes/Playing.json
                 usr/share/applications/org.lastevac.LastEvac.desktop
                 usr/share/metainfo/org.lastevac.LastEvac.metainfo.xml usr/share/man/man6/lastevac.6.gz
                 usr/share/doc/lastevac/copyright usr/share/doc/lastevac/changelog.gz
                 usr/share/icons/hicolor/scalable/apps/lastevac.svg)
  if(NOT EXISTS ${root}/${expected})
    message(FATAL_ERROR "not in the package: ${expected}")
  endif()
endforeach()
execute_process(COMMAND ${root}/usr/games/lastevac --headless --level 1 --frames 300 --report
                        --data-dir ${WORK_DIR}/data
                WORKING_DIRECTORY ${WORK_DIR}/elsewhere
                RESULT_VARIABLE ran OUTPUT_VARIABLE report ERROR_VARIABLE log)
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "the installed game failed (${ran}): ${log}")
endif()
if(NOT report MATCHES "\"frames\":300" OR NOT report MATCHES "\"level\":1")
  message(FATAL_ERROR "unexpected report: ${report}")
endif()
if(NOT log MATCHES "resources: ${root}/usr/share/games/lastevac/resources")
  message(FATAL_ERROR "the installed game did not use the package's resources: ${log}")
endif()
if(log MATCHES "\\[error\\]")
  message(FATAL_ERROR "the installed game logged errors: ${log}")
endif()
execute_process(COMMAND ${root}/usr/games/lastevac --version OUTPUT_VARIABLE version)
if(NOT version MATCHES "^lastevac ${VERSION}")
  message(FATAL_ERROR "unexpected version: ${version}")
endif()
message(STATUS "installed package ran ${report}")
