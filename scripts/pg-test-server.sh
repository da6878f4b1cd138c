#!/usr/bin/env bash
# A throwaway PostgreSQL server for the tests: its own data folder under a temporary directory,
# listening on loopback only, run as a user that is not root (the "postgres" account when started
# by root). The superuser's password is random; it goes only to files readable by their owner
# (initdb's password file, deleted at once, and a libpq password file), never to a command line.
#
#   scripts/pg-test-server.sh start DIR   starts it; prints the lines to source:
#                                          KARVO_TEST_PG (a libpq connection string) and PGPASSFILE
#   scripts/pg-test-server.sh stop DIR    stops it and removes DIR
set -euo pipefail

bin=$(pg_config --bindir 2>/dev/null || echo /usr/lib/postgresql/15/bin)
[ -x "$bin/initdb" ] || bin=/usr/lib/postgresql/15/bin
command=${1:-}
dir=${2:-}
[ -n "$command" ] && [ -n "$dir" ] || { echo "usage: $0 start|stop DIR" >&2; exit 2; }

as_server() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

case "$command" in
start)
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd)
  chmod 711 "$dir"
  # The server's own folder: its data, socket and log, owned by the account it runs as.
  server="$dir/server"
  mkdir -p "$server"
  [ "$(id -u)" -eq 0 ] && chown postgres: "$server"
  chmod 700 "$server"
  password=$(head -c 24 /dev/urandom | od -An -tx1 | tr -d ' \n')
  pwfile="$server/initdb-password"
  (umask 077; printf '%s\n' "$password" > "$pwfile")
  [ "$(id -u)" -eq 0 ] && chown postgres: "$pwfile"
  as_server "$bin/initdb" -D "$server/data" -U karvo_test --pwfile="$pwfile" --auth=scram-sha-256 \
    --encoding=UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1
  rm -f "$pwfile"
  # The password file is the invoking user's, readable by it alone, as libpq requires.
  port=""
  for attempt in 1 2 3 4 5; do
    candidate=$((20000 + RANDOM % 20000))
    if as_server "$bin/pg_ctl" -D "$server/data" -l "$server/server.log" -w -t 30 \
      -o "-c listen_addresses=127.0.0.1 -p $candidate -c unix_socket_directories=$server \
          -c fsync=off -c synchronous_commit=off -c full_page_writes=off \
          -c log_min_error_statement=panic -c log_statement=none" start >/dev/null; then
      port=$candidate
      break
    fi
  done
  [ -n "$port" ] || { echo "the test server did not start; see $server/server.log" >&2; exit 1; }
  (umask 077; printf '127.0.0.1:%s:*:karvo_test:%s\n' "$port" "$password" > "$dir/pgpass")
  echo "$port" > "$dir/port"
  PGPASSFILE="$dir/pgpass" psql -q -X -h 127.0.0.1 -p "$port" -U karvo_test -d postgres \
    -c "CREATE DATABASE karvo_test" >/dev/null
  echo "export KARVO_TEST_PG='host=127.0.0.1 port=$port user=karvo_test dbname=karvo_test'"
  echo "export PGPASSFILE='$dir/pgpass'"
  ;;
stop)
  if [ -d "$dir/server/data" ]; then
    as_server "$bin/pg_ctl" -D "$dir/server/data" -m fast -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$dir"
  ;;
*)
  echo "usage: $0 start|stop DIR" >&2
  exit 2
  ;;
esac
