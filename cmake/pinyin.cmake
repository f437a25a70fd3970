# Pinyin letter lists, generated from the Unihan readings of the unicode-data package.
set(CKGL_UNIHAN_READINGS /usr/share/unicode/Unihan_Readings.txt.bz2
  CACHE FILEPATH "Unihan readings (bzip2-compressed) for the pinyin letter lists")
if(NOT EXISTS ${CKGL_UNIHAN_READINGS})
  message(FATAL_ERROR "Missing ${CKGL_UNIHAN_READINGS} (Debian package unicode-data)")
endif()
find_program(CKGL_BZIP2 bzip2 REQUIRED)

add_executable(pinyin_gen ${CMAKE_SOURCE_DIR}/tools/pinyin_gen.cpp)
set_target_properties(pinyin_gen PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)

set(CKGL_PINYIN_DIR ${CMAKE_BINARY_DIR}/generated)
set(CKGL_PINYIN_OUTPUTS ${CKGL_PINYIN_DIR}/pinyin_lists.h ${CKGL_PINYIN_DIR}/pinyin_lists.cpp)
add_custom_command(
  OUTPUT ${CKGL_PINYIN_OUTPUTS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CKGL_PINYIN_DIR}
  COMMAND pinyin_gen ${CKGL_BZIP2} ${CKGL_UNIHAN_READINGS} ${CKGL_PINYIN_OUTPUTS}
  DEPENDS pinyin_gen ${CKGL_UNIHAN_READINGS}
  COMMENT "Generating pinyin letter lists"
  VERBATIM)
target_sources(ckgl_core PRIVATE ${CKGL_PINYIN_OUTPUTS})
