# Run as a script (cmake -DFORMS=<forms folder> [-DSTAMP=<file>] -P CheckFormDoors.cmake): fails
# when a window outside main/ includes the main window's folder, or when a file of shared/ (what
# the tool windows share with the main window) includes any other folder of the windows. On
# success it touches STAMP, the mark the build waits for.
file(GLOB_RECURSE sources ${FORMS}/*.cpp ${FORMS}/*.h)
set(refusals "")
foreach(source IN LISTS sources)
    file(RELATIVE_PATH name ${FORMS} ${source})
    if(name MATCHES "^main/")
        continue()
    endif()
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS includes)
        if(line MATCHES "[\"</]main/")
            list(APPEND refusals "forms/${name}: ${line} (tool windows use the interfaces of forms/shared/)")
        elseif(name MATCHES "^shared/" AND line MATCHES "[\"<](forms/|\\.\\./)"
               AND NOT line MATCHES "[\"<]forms/shared/")
            list(APPEND refusals "forms/${name}: ${line} (forms/shared/ includes no other window folder)")
        endif()
    endforeach()
endforeach()
if(refusals)
    list(JOIN refusals "\n  " text)
    message(FATAL_ERROR "A window reaches past its interfaces:\n  ${text}")
endif()
if(STAMP)
    file(TOUCH ${STAMP})
endif()
