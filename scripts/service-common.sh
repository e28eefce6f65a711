# Shared by scripts/run and scripts/server: where the local service keeps
# its data, and how to start it and wait until it answers.

# The game's save folder (as the game picks it), with the service's data in it.
velmora_service_data_dir() {
  local save="${XDG_DATA_HOME:-$HOME/.local/share}/velmora"
  echo "$save/service"
}

# Starts build/velmora-server on a free loopback port with the embedded
# SQLite store; sets VELMORA_SERVICE_PID and VELMORA_SERVICE_URL.
velmora_start_service() {
  local data port_file log
  data=$(velmora_service_data_dir)
  mkdir -p "$data"
  port_file="$data/port"
  log="$data/server.log"
  rm -f "$port_file"
  ./build/velmora-server --data-dir "$data" --bind 127.0.0.1 --port 0 --port-file "$port_file" "$@" >>"$log" 2>&1 &
  VELMORA_SERVICE_PID=$!
  for _ in $(seq 1 100); do
    if [ -s "$port_file" ]; then
      local port
      port=$(cat "$port_file")
      # The service answers once /healthz does.
      if exec 3<>"/dev/tcp/127.0.0.1/$port" 2>/dev/null; then
        printf 'GET /healthz HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n' >&3
        if head -n1 <&3 | grep -q " 200 "; then
          exec 3>&-
          VELMORA_SERVICE_URL="http://127.0.0.1:$port"
          echo "velmora: the online service answers at $VELMORA_SERVICE_URL (log: $log)"
          return 0
        fi
        exec 3>&-
      fi
    fi
    kill -0 "$VELMORA_SERVICE_PID" 2>/dev/null || break
    sleep 0.1
  done
  echo "velmora: the online service did not start; see $log" >&2
  return 1
}

velmora_stop_service() {
  if [ -n "${VELMORA_SERVICE_PID:-}" ]; then
    kill -TERM "$VELMORA_SERVICE_PID" 2>/dev/null || true
    wait "$VELMORA_SERVICE_PID" 2>/dev/null || true
    VELMORA_SERVICE_PID=
  fi
}
