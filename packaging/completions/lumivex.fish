# fish completion for lumivex

complete -c lumivex -s h -l help -d 'Show the options'
complete -c lumivex -s v -l version -d 'Show the version'
complete -c lumivex -l lang -x -a "en de" -d 'Show the app in this language'
complete -c lumivex -l config -x -d 'Override a product setting (key=value)'
complete -c lumivex -l radio -x -a "bluez sim:" -d 'The Bluetooth radio'
complete -c lumivex -l camera -r -a "pattern" -d 'A video file or the test pattern'
complete -c lumivex -l position -x -d 'A fixed position: LAT,LON'
complete -c lumivex -l tiles -x -a "network mbtiles:" -d 'Map tiles'
