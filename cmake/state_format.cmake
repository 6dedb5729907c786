# The state-format identity: a digest of the sources that decide what a save
# state holds (every header, and each source that reads or writes a State or
# names a recompiled module). A player's slot file carries it, so that a slot
# of another build is refused instead of loaded into parts that read it wrong.

function(ostrel_state_format target)
  file(GLOB_RECURSE inputs CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/runtime/*.h ${CMAKE_SOURCE_DIR}/runtime/*.cpp
    ${CMAKE_SOURCE_DIR}/recompiled/*.h ${CMAKE_SOURCE_DIR}/recompiled/*.cpp)
  list(SORT inputs)
  set(dir ${CMAKE_BINARY_DIR}/generated)
  set(list_file ${dir}/state_format_inputs.txt)
  list(JOIN inputs "\n" joined)
  file(WRITE ${list_file}.in "${joined}\n")
  configure_file(${list_file}.in ${list_file} COPYONLY)
  add_custom_command(
    OUTPUT ${dir}/state_format_id.stamp
    BYPRODUCTS ${dir}/state_format_id.h
    COMMAND ${CMAKE_COMMAND} -DLIST=${list_file} -DROOT=${CMAKE_SOURCE_DIR} -DOUT=${dir}/state_format_id.h
            -P ${CMAKE_SOURCE_DIR}/cmake/state_format_digest.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${dir}/state_format_id.stamp
    DEPENDS ${inputs} ${list_file} ${CMAKE_SOURCE_DIR}/cmake/state_format_digest.cmake
    COMMENT "State-format identity"
    VERBATIM)
  target_sources(${target} PRIVATE ${dir}/state_format_id.stamp)
  target_include_directories(${target} PRIVATE ${dir})
endfunction()
