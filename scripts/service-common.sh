# Shared by scripts/run and scripts/server: where the local service keeps
# its data, and how to start it and wait until it answers.

# The game's save folder (as the game picks it), with the service's data in it.
velmora_service_data_dir() {
  local save="${XDG_DATA_HOME:-$HOME/.local/share}/velmora"
  echo "$save/service"
}

# The server binary; a test points this at its own build.
VELMORA_SERVER_BINARY=${VELMORA_SERVER_BINARY:-./build/velmora-server}

# Starts the server with the embedded SQLite store on 127.0.0.1, on the port
# of the last launch while that is free, else on any free one; sets
# VELMORA_SERVICE_PID and VELMORA_SERVICE_URL. The game ties its account to
# the service's address, so a new port each launch would sign the player up
# afresh every time.
velmora_start_service() {
  local data port_file wanted
  data=$(velmora_service_data_dir)
  mkdir -p "$data"
  port_file="$data/port"
  wanted=0
  [ -s "$port_file" ] && wanted=$(cat "$port_file")
  case "$wanted" in ''|*[!0-9]*) wanted=0 ;; esac
  if velmora_try_service "$data" "$wanted" "$@"; then return 0; fi
  [ "$wanted" != 0 ] && velmora_try_service "$data" 0 "$@" && return 0
  echo "velmora: the online service did not start; see $data/server.log" >&2
  return 1
}

# One try on one port (0: any free one): true once /healthz answers.
velmora_try_service() {
  local data=$1 wanted=$2 port_file log
  shift 2
  port_file="$data/port"
  log="$data/server.log"
  rm -f "$port_file"
  "$VELMORA_SERVER_BINARY" --data-dir "$data" --bind 127.0.0.1 --port "$wanted" --port-file "$port_file" "$@" \
    >>"$log" 2>&1 &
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
  velmora_stop_service
  return 1
}

velmora_stop_service() {
  if [ -n "${VELMORA_SERVICE_PID:-}" ]; then
    kill -TERM "$VELMORA_SERVICE_PID" 2>/dev/null || true
    wait "$VELMORA_SERVICE_PID" 2>/dev/null || true
    VELMORA_SERVICE_PID=
  fi
}
