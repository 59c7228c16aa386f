# Which parts of the build are made, and one line of the configuration's
# output for each: built, or off and why.
#
# A part whose option is set (-DLEXIVOR_BUILD_PYTHON=ON, or make's TESTS=1
# and the like) is built or left out as asked, and one asked for whose needs
# are missing stops the configuration, naming them. A part whose option is
# not set is built when what it needs is there, asked afresh at every
# configuration: it turns on once its packages arrive, where a cached
# default would keep it off for good.

# lxv_part(<option> <title> <missing> <hint>)
#   <missing>: what the part needs and lacks here, a list ("" when nothing);
#   <hint>: how to get it, said after the missing names.
# Sets <option> to ON or OFF in the caller's scope.
function(lxv_part option title missing hint)
  list(JOIN missing ", " missing_text)
  if(DEFINED CACHE{${option}})
    # A value from the command line has no type until it is declared.
    set(${option} "${${option}}" CACHE BOOL "Build the ${title} (unset: when what it needs is there)")
    if(${option} AND missing)
      message(FATAL_ERROR "${option} is ON but ${missing_text} not found: ${hint}, or "
                          "-D${option}=OFF leaves the ${title} out")
    endif()
    if(${option})
      set(state "built")
    else()
      set(state "off (${option}=OFF)")
    endif()
  elseif(missing)
    set(${option} OFF)
    set(state "off (${missing_text} not found: ${hint})")
  else()
    set(${option} ON)
    set(state "built")
  endif()
  set(${option} "${${option}}" PARENT_SCOPE)
  set_property(GLOBAL APPEND PROPERTY LXV_PARTS "${title}: ${state}")
endfunction()

# A part left out for a reason of the build itself, not a missing package.
function(lxv_part_off title reason)
  set_property(GLOBAL APPEND PROPERTY LXV_PARTS "${title}: off (${reason})")
endfunction()

function(lxv_report_parts)
  get_property(parts GLOBAL PROPERTY LXV_PARTS)
  foreach(line IN LISTS parts)
    message(STATUS "lexivor: ${line}")
  endforeach()
endfunction()
