# Read by cpack before it packs. Every timestamp in the package is
# SOURCE_DATE_EPOCH: the packer's own, or else the time of the last commit,
# so that the same commit packs to the same bytes at any time.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(COMMAND git -C "${CPACK_RSG_SOURCE_DIR}" log -1 --format=%ct
                    OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE status ERROR_QUIET)
    if(status EQUAL 0 AND commit_time MATCHES "^[0-9]+$")
        set(ENV{SOURCE_DATE_EPOCH} "${commit_time}")
    else()
        message(WARNING "No SOURCE_DATE_EPOCH and no git history in ${CPACK_RSG_SOURCE_DIR}: "
                        "the package carries the time it was made")
    endif()
endif()
