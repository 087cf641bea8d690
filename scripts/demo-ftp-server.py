#!/usr/bin/python3
# The demo's FTP server, as scripts/run-demo.sh starts it: Debian's pyftpdlib on
# 127.0.0.1, on a free port, serving the demo folder's "serwer" folder to the user
# kasa (password haslo), who may write, until it is stopped. Once it listens, the
# demo folder's serwer.log names it; its log goes to the standard error.
#
#   demo-ftp-server.py DEMO_FOLDER
#
# With KASA_DEMO_TLS=1 it requires TLS on the control connection before the login
# and on every data connection (pyftpdlib's TLS handler over Debian's
# python3-openssl): at its start openssl makes it a certificate for 127.0.0.1,
# which goes beside serwer.log as serwer.pem (the till trusts the server through
# it), and serwer.log names the server "ftpes://127.0.0.1:<port>".
import os
import subprocess
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.log import config_logging
from pyftpdlib.servers import FTPServer

demo = sys.argv[1]
certificate = os.path.join(demo, "serwer.pem")
key = os.path.join(demo, "serwer-klucz.pem")
tls = os.environ.get("KASA_DEMO_TLS", "") not in ("", "0")

Handler = FTPHandler
if tls:
    from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler
    subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                    "-nodes", "-days", "365", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                    "-keyout", key, "-out", certificate],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    class Data(TLS_DTPHandler):
        # A data connection reads its client's TLS handshake at once: libcurl
        # starts it before the transfer's command, and pyftpdlib would otherwise
        # wait for the command and then drop the connection.
        def readable(self):
            return self._ssl_accepting or TLS_DTPHandler.readable(self)

    class Handler(TLS_FTPHandler):
        dtp_handler = Data
        certfile = certificate
        keyfile = key
        tls_control_required = True
        tls_data_required = True
else:
    # A plain server: no certificate of an earlier run stays beside its profile.
    for old in (certificate, key):
        if os.path.exists(old):
            os.remove(old)

authorizer = DummyAuthorizer()
authorizer.add_user("kasa", "haslo", os.path.join(demo, "serwer"), perm="elradfmwMT")
Handler.authorizer = authorizer
config_logging()
server = FTPServer(("127.0.0.1", 0), Handler)
address = ("ftpes://" if tls else "") + "127.0.0.1:%d" % server.address[1]
# The till's profile, written whole in one step once the server listens.
profile = os.path.join(demo, "serwer.log")
with open(profile + ".new", "wb") as f:
    f.write(("~serwer#\r\n~0#\r\n~%s#\r\n~kasa#\r\n~haslo#\r\n~1#\r\n~#\r\n~#\r\n~#\r\n~2#" % address).encode("ascii"))
os.replace(profile + ".new", profile)
print("FTP server of the demo on %s (folder %s)" % (address, os.path.join(demo, "serwer")), file=sys.stderr, flush=True)
server.serve_forever()
