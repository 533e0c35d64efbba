# Installs the build into a fresh prefix and runs the installed game from the filesystem root.
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix
                RESULT_VARIABLE installResult OUTPUT_QUIET)
if(NOT installResult EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${installResult}")
endif()
foreach(expected bin/lastevac share/lastevac/resources/settings.json share/applications/org.lastevac.LastEvac.desktop share/metainfo/org.lastevac.LastEvac.metainfo.xml share/man/man6/lastevac.6.gz share/doc/lastevac/copyright
                 share/icons/hicolor/scalable/apps/lastevac.svg)
  if(NOT EXISTS ${WORK_DIR}/prefix/${expected})
    message(FATAL_ERROR "not installed: ${expected}")
  endif()
endforeach()
execute_process(COMMAND ${WORK_DIR}/prefix/bin/lastevac --headless --frames 30 --report --data-dir ${WORK_DIR}/data
                WORKING_DIRECTORY /
                RESULT_VARIABLE runResult OUTPUT_VARIABLE report ERROR_VARIABLE log)
if(NOT runResult EQUAL 0)
  message(FATAL_ERROR "installed game failed (${runResult}): ${log}")
endif()
if(NOT report MATCHES "\"frames\":30")
  message(FATAL_ERROR "unexpected report: ${report}")
endif()
if(NOT log MATCHES "resources: ${WORK_DIR}/prefix/share/lastevac/resources")
  message(FATAL_ERROR "the installed game did not use its installed resources: ${log}")
endif()
