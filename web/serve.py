#!/usr/bin/env python3
"""Serves the Kobalux site (build/web/site) on 127.0.0.1 for `make web-run` and the tests.

Sends a file's brotli (.br) or gzip (.gz) copy where the browser accepts it, with the types a
browser wants for WebAssembly, WebP and WOFF2. Prints the address once it listens; port 0 (the
default) lets the system choose a free one.
"""
import argparse
import http.server
import os
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".webp": "image/webp",
    ".png": "image/png",
    ".woff2": "font/woff2",
    ".wav": "audio/wav",
    ".bin": "application/octet-stream",
}


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404, "Not found")
            return None
        accepted = self.headers.get("Accept-Encoding", "")
        served, encoding = path, None
        for suffix, name in ((".br", "br"), (".gz", "gzip")):
            if name in accepted and os.path.isfile(path + suffix):
                served, encoding = path + suffix, name
                break
        f = open(served, "rb")
        self.send_response(200)
        self.send_header("Content-Type",
                         TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        return f

    def log_message(self, format, *args):
        if self.server.verbose:
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site", help="the site's folder (build/web/site)")
    parser.add_argument("--port", type=int, default=0, help="0: a free port")
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    args = parser.parse_args()
    os.chdir(args.site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), SiteHandler)
    server.verbose = not args.quiet
    print(f"Kobalux is served at http://127.0.0.1:{server.server_port}/ (Ctrl+C stops it)",
          flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
