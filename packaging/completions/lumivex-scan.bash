# bash completion for lumivex-scan                                       -*- shell-script -*-

_lumivex_scan() {
    local cur prev words cword
    _init_completion -n := || return

    local command="" i
    for ((i = 1; i < cword; i++)); do
        case "${words[i]}" in
        --config) ((i++)) ;;
        lan | ble | cameras | watch | report)
            command="${words[i]}"
            break
            ;;
        esac
    done

    case "$prev" in
    --config | --budget | --seconds | --position | --bbox | --endpoint | --interval | --window | --linger | --scan | --lang)
        return
        ;;
    --last | --kind)
        COMPREPLY=($(compgen -W "wifi ble all" -- "$cur"))
        return
        ;;
    --paper)
        COMPREPLY=($(compgen -W "a4 letter" -- "$cur"))
        return
        ;;
    --pdf | --json)
        if [[ $command == report ]]; then
            COMPREPLY=($(compgen -f -- "$cur"))
            compopt -o filenames
            return
        fi
        ;;
    --interface)
        COMPREPLY=($(compgen -W "$(command ls /sys/class/net 2>/dev/null)" -- "$cur"))
        return
        ;;
    --replay)
        COMPREPLY=($(compgen -f -- "$cur"))
        compopt -o filenames
        return
        ;;
    --radio)
        if [[ $cur == sim:* ]]; then
            COMPREPLY=($(compgen -f -P sim: -- "${cur#sim:}"))
            compopt -o filenames
        else
            COMPREPLY=($(compgen -W "bluez sim:" -- "$cur"))
            [[ ${COMPREPLY[0]-} == sim: ]] && compopt -o nospace
        fi
        return
        ;;
    esac

    case "$command" in
    "") COMPREPLY=($(compgen -W "lan ble cameras watch report --config --help --version" -- "$cur")) ;;
    lan) COMPREPLY=($(compgen -W "--interface --budget --json --no-names --no-camera --unprivileged --help" -- "$cur")) ;;
    ble) COMPREPLY=($(compgen -W "--seconds --radio --position --json --help" -- "$cur")) ;;
    cameras) COMPREPLY=($(compgen -W "--bbox --endpoint --json --help" -- "$cur")) ;;
    report) COMPREPLY=($(compgen -W "--last --scan --kind --pdf --json --paper --lang --help" -- "$cur")) ;;
    watch) COMPREPLY=($(compgen -W "--once --interval --window --radio --position --json --no-notify --linger --replay --help" -- "$cur")) ;;
    esac
} &&
    complete -F _lumivex_scan lumivex-scan
