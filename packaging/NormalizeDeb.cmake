# Run by cpack on each package it made. The members of a .deb's outer ar
# archive take their modes from the packer's umask; give them the fixed modes,
# owner and time that every Debian package has.
find_program(STRIP_NONDETERMINISM strip-nondeterminism REQUIRED)
set(timestamp)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(timestamp --timestamp "$ENV{SOURCE_DATE_EPOCH}")
endif()
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    execute_process(COMMAND "${STRIP_NONDETERMINISM}" --normalizers=+ar --type ar ${timestamp}
                            "${package}"
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
