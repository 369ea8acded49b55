# zuno_build_settings(<target> RELEASE_SERVER <https origin> PUBKEY_FILE <file> [CA_FILE <file>])
#
# A library holding the settings a program is built with (app_config.h): the release server,
# the minisign public key that update packages must be signed with (the file `minisign -G`
# writes), and, for tests only, a PEM certificate authority the updater trusts besides the
# system's.

# Standard Base64 of `text`.
function(zuno_base64 out text)
  set(digits "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
  string(HEX "${text}" hex)
  string(LENGTH "${hex}" hex_length)
  set(encoded "")
  set(i 0)
  while(i LESS hex_length)
    # Three bytes a group; a short last group is filled with zero bits and padded with "=".
    string(SUBSTRING "${hex}" ${i} 6 group)
    string(LENGTH "${group}" group_length)
    math(EXPR real_digits "${group_length} / 2 + 1")
    string(SUBSTRING "${group}000000" 0 6 group)
    math(EXPR bits "0x${group}")
    foreach(position RANGE 3)
      if(position LESS real_digits)
        math(EXPR digit "(${bits} >> (18 - 6 * ${position})) & 63")
        string(SUBSTRING "${digits}" ${digit} 1 character)
        string(APPEND encoded "${character}")
      else()
        string(APPEND encoded "=")
      endif()
    endforeach()
    math(EXPR i "${i} + 6")
  endwhile()
  set(${out} "${encoded}" PARENT_SCOPE)
endfunction()

# The text of `file`, which must be `what` (matching `pattern`).
function(zuno_read_settings_file out file what pattern)
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "'${file}' does not exist (it should be ${what})")
  endif()
  file(READ "${file}" text)
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "'${file}' is not ${what}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(zuno_build_settings target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "RELEASE_SERVER;PUBKEY_FILE;CA_FILE" "")
  if(NOT arg_RELEASE_SERVER MATCHES "^https://[^/]+$")
    message(FATAL_ERROR "the release server must be an https:// origin without a path, not "
                        "'${arg_RELEASE_SERVER}'")
  endif()
  zuno_read_settings_file(pubkey "${arg_PUBKEY_FILE}" "a minisign public key file"
                          "^untrusted comment: [^\n]*\nRW[A-Za-z0-9+/]+=*\n?$")
  zuno_base64(ZUNO_UPDATER_PUBKEY "${pubkey}")
  set(ZUNO_UPDATER_CA_PEM "")
  if(arg_CA_FILE)
    zuno_read_settings_file(ZUNO_UPDATER_CA_PEM "${arg_CA_FILE}" "a PEM certificate authority"
                            "-----BEGIN CERTIFICATE-----")
  endif()
  set(ZUNO_RELEASE_SERVER "${arg_RELEASE_SERVER}")
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}.cpp)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/build_settings.cpp.in ${source} @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${arg_PUBKEY_FILE} ${arg_CA_FILE})
  add_library(${target} STATIC ${source})
  target_link_libraries(${target} PUBLIC zuno_config)
endfunction()
