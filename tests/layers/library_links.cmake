# The link check of the libraries: each static library of the project links alone, every object
# of it, with only the libraries it declares in CMake (those link theirs in turn) and what the
# toolchain links by default. A call into a library it does not declare (DOS calling USER) is an
# undefined reference there, although every test program, which links the whole platform, links.
# Called once every target is known: cmake_language(DEFER ...) from tests/CMakeLists.txt.
function(ruvex_library_link_checks)
  set(libraries "")
  set(dirs ${PROJECT_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "STATIC_LIBRARY")
        list(APPEND libraries ${target})
      endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
  endwhile()

  set(out ${PROJECT_BINARY_DIR}/link-alone)
  set(rows "")
  foreach(library ${libraries})
    set(check link_alone_${library})
    add_executable(${check} EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/tests/layers/link_alone.cpp)
    target_link_libraries(${check} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
    set_target_properties(${check} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${out})
    # library, its check's target, its archive, what it declares
    string(APPEND rows "${library}\t${check}\t$<TARGET_FILE:${library}>\t"
                       "$<TARGET_PROPERTY:${library},LINK_LIBRARIES>\n")
  endforeach()
  file(GENERATE OUTPUT ${out}/libraries.txt CONTENT "${rows}")

  set(make "")
  if(CMAKE_GENERATOR MATCHES "Makefiles")
    set(make ${CMAKE_MAKE_PROGRAM})
  endif()
  add_test(NAME library_links
    COMMAND ${PROJECT_SOURCE_DIR}/tests/layers/check_library_links.sh ${PROJECT_BINARY_DIR}
            ${out}/libraries.txt ${PROJECT_SOURCE_DIR} ${make})
  # The links run inside this build tree; nothing else may build in it at the same time.
  set_tests_properties(library_links PROPERTIES RESOURCE_LOCK build-tree TIMEOUT 300)
endfunction()
