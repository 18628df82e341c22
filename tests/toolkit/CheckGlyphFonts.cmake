# Writes the glyph fonts afresh and compares them with the committed files. When the
# drawings change on purpose: build/bin/make-glyph-fonts data/Artwork/Fonts
# EMULATOR (may be empty) runs a cross-built tool.
# Under Wine on a busy machine the tool has now and then ended with success having written
# nothing (in a tenth of a second: it never ran); such a run is made again, up to three in all,
# and told. A run that wrote its files is never repeated.
foreach(attempt 1 2 3)
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK})
  execute_process(COMMAND ${EMULATOR} ${TOOL} ${WORK} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "make-glyph-fonts failed")
  endif()
  if(EXISTS ${WORK}/KVGlyphsEx.kvfont AND EXISTS ${WORK}/KVCursors.kvfont)
    break()
  endif()
  if(NOT attempt EQUAL 3)
    message(STATUS "make-glyph-fonts succeeded without writing its files; running it again")
  endif()
endforeach()
foreach(name KVGlyphsEx.kvfont KVCursors.kvfont)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${name} ${COMMITTED}/${name}
    RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    # Say what was compared, so a file that was not written shows apart from one that differs.
    set(made "not written")
    if(EXISTS ${WORK}/${name})
      file(SIZE ${WORK}/${name} size)
      set(made "${size} bytes")
    endif()
    file(SIZE ${COMMITTED}/${name} committed)
    message(FATAL_ERROR "${name} differs from its drawings (made: ${made}, committed: ${committed} bytes): "
      "run make-glyph-fonts data/Artwork/Fonts")
  endif()
endforeach()
