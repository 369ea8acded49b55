# cmake -DOUTPUT=<file> -P record_console_settings.cmake
# Writes the build's console settings (every VITE_* variable of the environment, which the
# console's bundler reads) to OUTPUT, touching it only when they differ from what it holds, so that
# the console is built again exactly when they change.
execute_process(COMMAND ${CMAKE_COMMAND} -E environment OUTPUT_VARIABLE environment
                COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "(^|\n)VITE_[^\n]*" settings "${environment}")
list(TRANSFORM settings STRIP)
list(SORT settings)
list(JOIN settings "\n" settings)
file(WRITE ${OUTPUT}.new "${settings}\n")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
