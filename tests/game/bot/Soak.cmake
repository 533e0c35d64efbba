# Half an hour of game time: the bot plays every level in turn in one process. The run must end cleanly
# (the sanitizer build fails it on any memory error or leak) and its resident memory must stay level.
#   -DGAME=<lastevac> -DWORK_DIR=<scratch folder> [-DFRAMES=108000] [-DGROWTH_KB=...]
if(NOT FRAMES)
  set(FRAMES 108000)
endif()
# What the last resident size may exceed the size after the first level by: caches and pools that fill
# as later levels bring new enemies and effects, not a growth per level.
if(NOT GROWTH_KB)
  set(GROWTH_KB 65536)
endif()
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
string(TIMESTAMP started "%s")
execute_process(COMMAND ${GAME} --headless --bot --all-levels --seed 1 --frames ${FRAMES} --report
                        --data-dir ${WORK_DIR}/data
                RESULT_VARIABLE result OUTPUT_VARIABLE report ERROR_VARIABLE log)
string(TIMESTAMP finished "%s")
math(EXPR seconds "${finished} - ${started}")
if(NOT result EQUAL 0)
  string(LENGTH "${log}" logLength)
  math(EXPR tailStart "${logLength} - 6000")
  if(tailStart LESS 0)
    set(tailStart 0)
  endif()
  string(SUBSTRING "${log}" ${tailStart} -1 logTail)
  message(FATAL_ERROR "the soak run failed (${result}) after ${seconds} s:\n${logTail}")
endif()
foreach(field frames levelsWon levelsLost levelsStalled peakRssKb lastRssKb firstLevelRssKb)
  string(JSON ${field} ERROR_VARIABLE missing GET "${report}" ${field})
  if(missing)
    message(FATAL_ERROR "the report has no ${field}: ${report}")
  endif()
endforeach()
message(STATUS "soak: ${seconds} s, ${frames} frames, levels won ${levelsWon}, lost ${levelsLost}, "
               "stalled ${levelsStalled}; resident after the first level ${firstLevelRssKb} kB, "
               "last ${lastRssKb} kB, peak ${peakRssKb} kB")
if(NOT frames EQUAL FRAMES)
  message(FATAL_ERROR "the run stopped after ${frames} of ${FRAMES} frames")
endif()
math(EXPR played "${levelsWon} + ${levelsLost} + ${levelsStalled}")
if(played LESS 2)
  message(FATAL_ERROR "the run did not go from level to level: ${report}")
endif()
math(EXPR bound "${firstLevelRssKb} + ${GROWTH_KB}")
if(lastRssKb GREATER bound)
  message(FATAL_ERROR "resident memory grew from ${firstLevelRssKb} kB to ${lastRssKb} kB")
endif()
