# bash completion for lexivor: its commands, each command's options, the
# words that --style, --3d and --align take, the colour names of --color,
# --background, --shadow and color, the key names of key, and the commands
# of help. The names come from the tool itself (colors --names, keys
# --names), so they are always its own. Installed as
# share/bash-completion/completions/lexivor; to try it from the source tree:
#   . tools/completion/lexivor.bash

# _lexivor_offer COMPGEN-OPTIONS...: the words that complete $cur.
_lexivor_offer() {
  mapfile -t COMPREPLY < <(compgen "$@" -- "$cur")
}

# _lexivor_names LIST: the names the tool lists (colors or keys) that
# complete $cur, without regard to case, as the tool takes them.
_lexivor_names() {
  local name names
  names=$("${COMP_WORDS[0]}" "$1" --names 2>/dev/null) || return 0
  COMPREPLY=()
  while IFS= read -r name; do
    [[ ${name,,} == "${cur,,}"* ]] && COMPREPLY+=("$name")
  done <<<"$names"
}

_lexivor() {
  local cur prev command i
  COMPREPLY=()
  cur=${COMP_WORDS[COMP_CWORD]}
  prev=${COMP_WORDS[COMP_CWORD - 1]}

  local commands="help version words breaks path ext drive dir file fullname tokens token
    reverse name encrypt decrypt ordinal roman amount cheque color colors key keys draw justify"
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
    --style)
      if [[ $command == cheque ]]; then
        _lexivor_offer -W "USD EUR GBP INR fraction only upper lower and indian western"
      else
        _lexivor_offer -W "bold italic bolditalic plain"
      fi
      return 0 ;;
    --3d) _lexivor_offer -W "sunken raised plain"; return 0 ;;
    --align) _lexivor_offer -W "left center right"; return 0 ;;
    --onto | -o | --output) _lexivor_offer -f; return 0 ;;
    --color | --background | --shadow) _lexivor_names colors; return 0 ;;
    --font | --size | --dpi | --canvas | --at | --rotation | --width | --encoding) return 0 ;;
  esac

  local options="-h --help --help-all --crlf --encoding"
  case $command in
    encrypt | decrypt) options+=" --hex" ;;
    ordinal) options+=" --with-number" ;;
    key) options+=" -v --verbose" ;;
    keys) options+=" -v --verbose --names" ;;
    colors) options+=" --names" ;;
    cheque) options+=" --style" ;;
    draw) options+=" $picture --3d --align --shadow --rotation" ;;
    justify) options+=" $picture --width" ;;
  esac
  if [[ $cur == -* ]]; then
    _lexivor_offer -W "$options"
    return 0
  fi
  # The first argument after the command, where it is a name.
  local args=0
  for ((i = i + 1; i < COMP_CWORD; i++)); do
    [[ ${COMP_WORDS[i]} == -* ]] || args=$((args + 1))
  done
  if ((args == 0)); then
    case $command in
      color) _lexivor_names colors ;;
      key) _lexivor_names keys ;;
      help) _lexivor_offer -W "$commands" ;;
    esac
  fi
  return 0
}
complete -o default -F _lexivor lexivor
