#!/bin/sh
# Validates the desktop entry and the AppStream metainfo the package installs.
set -eu
desktop-file-validate "$1"
appstreamcli validate --no-net --pedantic "$2"
