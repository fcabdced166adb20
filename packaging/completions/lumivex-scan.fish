# fish completion for lumivex-scan

set -l commands lan ble cameras watch report
complete -c lumivex-scan -f
complete -c lumivex-scan -n "not __fish_seen_subcommand_from $commands" -l config -x -d 'Override a product setting (key=value)'
complete -c lumivex-scan -n "not __fish_seen_subcommand_from $commands" -s h -l help -d 'List the commands'
complete -c lumivex-scan -n "not __fish_seen_subcommand_from $commands" -s V -l version -d 'Print the version'
complete -c lumivex-scan -n "not __fish_seen_subcommand_from $commands" -a lan -d 'Sweep the local network once and list its hosts'
complete -c lumivex-scan -n "not __fish_seen_subcommand_from $commands" -a ble -d 'Scan for Bluetooth LE devices'
complete -c lumivex-scan -n "not __fish_seen_subcommand_from $commands" -a cameras -d 'List public surveillance cameras in a bounding box'
complete -c lumivex-scan -n "not __fish_seen_subcommand_from $commands" -a watch -d 'Watch for trackers that travel with you'
complete -c lumivex-scan -n "not __fish_seen_subcommand_from $commands" -a report -d 'Write an evidence report of stored scans'

complete -c lumivex-scan -n "__fish_seen_subcommand_from lan" -l interface -x -a "(__fish_print_interfaces)" -d 'Sweep this interface'
complete -c lumivex-scan -n "__fish_seen_subcommand_from lan" -l budget -x -d 'Seconds to look for hosts (0.2 to 60)'
complete -c lumivex-scan -n "__fish_seen_subcommand_from lan" -l json -d 'One JSON object per host'
complete -c lumivex-scan -n "__fish_seen_subcommand_from lan" -l no-names -d 'Do not look up names'
complete -c lumivex-scan -n "__fish_seen_subcommand_from lan" -l no-camera -d 'Do not check the hosts for signs of a camera'
complete -c lumivex-scan -n "__fish_seen_subcommand_from lan" -l unprivileged -d 'Ask the kernel neighbour table only'

complete -c lumivex-scan -n "__fish_seen_subcommand_from ble" -l seconds -x -d 'How long to scan'
complete -c lumivex-scan -n "__fish_seen_subcommand_from ble" -l radio -x -a "bluez sim:" -d 'The Bluetooth radio'
complete -c lumivex-scan -n "__fish_seen_subcommand_from ble" -l position -x -d 'A fixed position: LAT,LON'
complete -c lumivex-scan -n "__fish_seen_subcommand_from ble" -l json -d 'One JSON object per device'

complete -c lumivex-scan -n "__fish_seen_subcommand_from cameras" -l bbox -x -d 'The box: SOUTH,WEST,NORTH,EAST'
complete -c lumivex-scan -n "__fish_seen_subcommand_from cameras" -l endpoint -x -d 'The Overpass server'
complete -c lumivex-scan -n "__fish_seen_subcommand_from cameras" -l json -d 'One JSON object per camera'

complete -c lumivex-scan -n "__fish_seen_subcommand_from watch" -l once -d 'One scan, then end'
complete -c lumivex-scan -n "__fish_seen_subcommand_from watch" -l interval -x -d 'Seconds between scans (10 to 86400)'
complete -c lumivex-scan -n "__fish_seen_subcommand_from watch" -l window -x -d 'Seconds each scan listens (1 to 3600)'
complete -c lumivex-scan -n "__fish_seen_subcommand_from watch" -l radio -x -a "bluez sim:" -d 'The Bluetooth radio'
complete -c lumivex-scan -n "__fish_seen_subcommand_from watch" -l position -x -d 'A fixed position: LAT,LON'
complete -c lumivex-scan -n "__fish_seen_subcommand_from watch" -l json -d 'One JSON object per alert'
complete -c lumivex-scan -n "__fish_seen_subcommand_from watch" -l no-notify -d 'No desktop notification'
complete -c lumivex-scan -n "__fish_seen_subcommand_from watch" -l linger -x -d 'Seconds to wait for an answer to a notification'
complete -c lumivex-scan -n "__fish_seen_subcommand_from watch" -l replay -r -F -d 'Replay recorded sightings'

complete -c lumivex-scan -n "__fish_seen_subcommand_from report" -l last -x -a "wifi ble all" -d 'The newest stored scan of the kind'
complete -c lumivex-scan -n "__fish_seen_subcommand_from report" -l scan -x -d 'The scans made at DATE'
complete -c lumivex-scan -n "__fish_seen_subcommand_from report" -l kind -x -a "wifi ble all" -d 'With --scan: only this kind'
complete -c lumivex-scan -n "__fish_seen_subcommand_from report" -l pdf -r -F -d 'Where the PDF goes'
complete -c lumivex-scan -n "__fish_seen_subcommand_from report" -l json -r -F -d 'Where the JSON goes'
complete -c lumivex-scan -n "__fish_seen_subcommand_from report" -l paper -x -a "a4 letter" -d 'The paper of the PDF'
complete -c lumivex-scan -n "__fish_seen_subcommand_from report" -l lang -x -d 'The language of the report'

complete -c lumivex-scan -n "__fish_seen_subcommand_from $commands" -s h -l help -d 'Show the usage'
