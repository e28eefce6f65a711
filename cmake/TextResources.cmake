# Builds the game's text resources (data/resources/*.tsv) into the program,
# so that the game finds them wherever it is run from. Each file becomes a
# resource named after it without its extension ("text-translations").
set(VELMORA_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedTextResources.cmake)

function(velmora_embed_text_resources target folder)
  file(GLOB _resources CONFIGURE_DEPENDS ${folder}/*.tsv)
  set(_output ${VELMORA_GENERATED_DIR}/TextResources.cpp)
  add_custom_command(
    OUTPUT ${_output}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${_output} "-DRESOURCES=${_resources}" -P ${VELMORA_EMBED_SCRIPT}
    DEPENDS ${_resources} ${VELMORA_EMBED_SCRIPT}
    COMMENT "Building the text resources into the game"
    VERBATIM)
  target_sources(${target} PRIVATE ${_output})
endfunction()
