"""Serves a folder on 127.0.0.1 at a free port until killed, for scripts
that drive the page from outside Python; writes its address to a file once
it answers. Usage: serve.py FOLDER URL_FILE"""

import os
import signal
import sys

import cdp

server = cdp.Server(os.path.abspath(sys.argv[1]))
with open(sys.argv[2] + ".part", "w") as f:
    f.write(server.url + "\n")
os.rename(sys.argv[2] + ".part", sys.argv[2])
signal.sigwait({signal.SIGTERM, signal.SIGINT})
server.stop()
