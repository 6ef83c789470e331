# Builds each probe target, each compiled exactly as a program file (or a platform module's file)
# is, and checks that the probes named with "-" build and that the others fail on the header they
# name.
#   cmake -DBUILD_DIR=... -DPROBES="target=header;..." [-DMAKE=make] -P build_probes.cmake
# With MAKE (a Makefile build tree) each probe is compiled alone, without a check of everything
# it links, which the tree has built already.
set(failures "")
foreach(probe ${PROBES})
  string(REPLACE "=" ";" parts "${probe}")
  list(GET parts 0 target)
  list(GET parts 1 header)
  if(MAKE)
    set(command ${MAKE} -C ${BUILD_DIR} ${target}/fast)
  else()
    set(command ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${target})
  endif()
  execute_process(COMMAND ${command}
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(header STREQUAL "-")
    if(NOT status EQUAL 0)
      list(APPEND failures "${target} should build:\n${output}")
    endif()
  elseif(status EQUAL 0)
    list(APPEND failures "${target} built, but ${header} must be out of its reach")
  elseif(NOT output MATCHES "${header}: No such file or directory")
    list(APPEND failures "${target} failed for another reason than ${header}:\n${output}")
  else()
    message(STATUS "${target}: ${header} is out of reach")
  endif()
endforeach()
if(failures)
  string(REPLACE ";" "\n" text "${failures}")
  message(FATAL_ERROR "${text}")
endif()
