# bash completion for lexivor: its commands, each command's options, and the
# words that --style, --3d and --align take. Installed as
# share/bash-completion/completions/lexivor; to try it from the source tree:
#   . tools/completion/lexivor.bash

# _lexivor_offer COMPGEN-OPTIONS...: the words that complete $cur.
_lexivor_offer() {
  mapfile -t COMPREPLY < <(compgen "$@" -- "$cur")
}

_lexivor() {
  local cur prev command i
  COMPREPLY=()
  cur=${COMP_WORDS[COMP_CWORD]}
  prev=${COMP_WORDS[COMP_CWORD - 1]}

  local commands="help version words breaks path ext drive dir file fullname tokens token
    reverse name encrypt decrypt ordinal roman amount color colors key keys draw justify"
  local picture="--font --style --size --color --background --dpi --canvas --at --onto
    -o --output --trace"

  # The command is the first word after lexivor that is not an option.
  command=
  for ((i = 1; i < COMP_CWORD; i++)); do
    case ${COMP_WORDS[i]} in
      -*) ;;
      *) command=${COMP_WORDS[i]}; break ;;
    esac
  done

  if [[ -z $command ]]; then
    if [[ $cur == -* ]]; then
      _lexivor_offer -W "-h --help --help-all --version"
    else
      _lexivor_offer -W "$commands"
    fi
    return 0
  fi

  case $prev in
    --style) _lexivor_offer -W "bold italic bolditalic plain"; return 0 ;;
    --3d) _lexivor_offer -W "sunken raised plain"; return 0 ;;
    --align) _lexivor_offer -W "left center right"; return 0 ;;
    --onto | -o | --output) _lexivor_offer -f; return 0 ;;
    --font | --size | --color | --background | --dpi | --canvas | --at | --shadow | \
      --rotation | --width) return 0 ;;
  esac

  local options="-h --help --help-all --crlf --encoding"
  case $command in
    encrypt | decrypt) options+=" --hex" ;;
    ordinal) options+=" --with-number" ;;
    key | keys) options+=" -v --verbose" ;;
    draw) options+=" $picture --3d --align --shadow --rotation" ;;
    justify) options+=" $picture --width" ;;
  esac
  if [[ $cur == -* ]]; then
    _lexivor_offer -W "$options"
  fi
  return 0
}
complete -o default -F _lexivor lexivor
