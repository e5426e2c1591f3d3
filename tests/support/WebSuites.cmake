# The headless suites built for the browser's WebAssembly and run under node,
# so the game's logic is checked on the browser's compiler and standard
# library too. NODERAWFS gives them the machine's own files (content/, /tmp)
# as on the desktop. The front end's suite runs too (its input, layout, text
# and picture logic; nothing there opens a window). Left to the desktop: the
# tests that start processes (most of the binary's suite: this build has no
# fork or exec; the browser's own run of the binary is scripts/test-web),
# that open listening sockets (the ping's and the remote configuration's:
# this build's sockets are the browser's, which cannot listen, and its fetch
# is the page's, which node has not got) or that stress threads. So is the
# check of the standard library stand-ins against the originals this
# library lacks.
set(VELMORA_GTEST_SOURCE /usr/src/googletest CACHE PATH "googletest's sources (Debian's googletest package)")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${VELMORA_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

find_program(VELMORA_NODE node REQUIRED)
add_custom_target(web_suites)
set(VELMORA_WEB_SUITES platform_tests frontend_tests shell_tests menus_tests ads_tests gameplay_tests app_tests)
set(VELMORA_WEB_LEFT_OUT
  platform/net/ platform/remote_config/ platform/device/DataDirectoryLockTests platform/ads/AdThreadStressTests
  platform/core/StdCompatTests
  app/AdRunTests app/AutopilotRunTests app/BinaryTests app/HeadlessRunTests app/LessonRunTests
  app/MenuFlowTests app/RewardRunTests app/ScriptedDropdownTests app/WindowRunTests
  app/HeadlessBinaryTests app/KeysCardRunTests)
# Single tests left out: they kill a child process, or need a FIFO or a
# device file, which the browser's file system cannot make.
set(VELMORA_WEB_LEFT_OUT_TESTS
  "-SqlitePrefStore.WritesThatReturnedSurviveSigkill:GrantCrash.*:DataFile.OnlyARegularFileWithinItsBoundIsRead:SqlitePrefStore.NotARegularFileIsMovedAsideWithoutBeingRead:FontAtlasCache.KeepsTheBakeAndReadsItBackAndBakesOverABrokenFile")

# Every suite gets its target (the list below adds to some), built and run
# only when it is one of VELMORA_WEB_SUITES.
function(velmora_web_suite name sources libs)
  foreach(path ${VELMORA_WEB_LEFT_OUT})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${path}")
  endforeach()
  add_executable(${name} EXCLUDE_FROM_ALL ${sources} ${CMAKE_CURRENT_SOURCE_DIR}/support/TestMain.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/support/RunProcess.cpp)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${tests_include_root})
  target_compile_options(${name} PRIVATE ${VELMORA_WARNINGS})
  target_link_libraries(${name} PRIVATE ${libs} gtest gmock)
  target_compile_definitions(${name} PRIVATE
    VELMORA_BINARY="${CMAKE_BINARY_DIR}/velmora.js"
    VELMORA_TEST_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content"
    VELMORA_TEST_BINARY_DIR="${CMAKE_BINARY_DIR}")
  set_target_properties(${name} PROPERTIES SUFFIX ".js")
  target_link_options(${name} PRIVATE -sENVIRONMENT=node,worker -sNODERAWFS=1 -sEXIT_RUNTIME=1
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=5242880 -sPTHREAD_POOL_SIZE=12
    # The socket calls' JavaScript side needs these two from libc.
    "-sEXPORTED_FUNCTIONS=['_main','_htons','_ntohs']")
  if(NOT name IN_LIST VELMORA_WEB_SUITES)
    return()
  endif()
  add_dependencies(web_suites ${name})
  # Debian's node must not try its experimental fetch on the .wasm file.
  add_test(NAME Web.${name} COMMAND ${VELMORA_NODE} --no-experimental-fetch $<TARGET_FILE:${name}>
    --gtest_filter=${VELMORA_WEB_LEFT_OUT_TESTS} --gtest_brief=1)
  # This build's own content folder is the page's preloaded /content, which
  # node has not got: the suites read the source tree's, as the desktop's do.
  set_tests_properties(Web.${name} PROPERTIES ENVIRONMENT "VELMORA_CONTENT_DIR=${CMAKE_SOURCE_DIR}/content")
endfunction()
