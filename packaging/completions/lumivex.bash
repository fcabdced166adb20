# bash completion for lumivex                                            -*- shell-script -*-

_lumivex() {
    local cur prev words cword
    _init_completion -n := || return

    case "$prev" in
    --config | --position)
        return
        ;;
    --lang)
        COMPREPLY=($(compgen -W "en de" -- "$cur"))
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
    --tiles)
        if [[ $cur == mbtiles:* ]]; then
            COMPREPLY=($(compgen -f -P mbtiles: -- "${cur#mbtiles:}"))
            compopt -o filenames
        else
            COMPREPLY=($(compgen -W "network mbtiles:" -- "$cur"))
            [[ ${COMPREPLY[0]-} == mbtiles: ]] && compopt -o nospace
        fi
        return
        ;;
    --camera)
        COMPREPLY=($(compgen -W "pattern" -- "$cur"))
        _filedir
        return
        ;;
    esac

    COMPREPLY=($(compgen -W "--help --version --lang --config --radio --camera --position --tiles" -- "$cur"))
} &&
    complete -F _lumivex lumivex
