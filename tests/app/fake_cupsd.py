#!/usr/bin/env python3
"""A printing system for the real-window tests: one queue, "Testdrucker", served over IPP the way libcups asks a
CUPS scheduler, with a PPD for Qt's print dialog. Jobs are not printed; each operation is written to a log, one
line each ("Create-Job", "Send-Document 1234 bytes", ...), so a test can tell whether a job reached it; a job's
name follows its Create-Job or Print-Job line as "job-name <name>".

Usage: fake_cupsd.py <port file> <log file> [--silent]
Listens on 127.0.0.1 at a free port, writes the port to the port file once it listens, serves until killed.
--silent: accepts every connection and never answers, like a scheduler that stopped; SIGUSR1 switches between
answering and silence, so a test can stop it at a moment of its choosing."""

import http.server
import signal
import socketserver
import struct
import sys
import time

QUEUE = "Testdrucker"

OPERATIONS = {
    0x0002: "Print-Job",
    0x0004: "Validate-Job",
    0x0005: "Create-Job",
    0x0006: "Send-Document",
    0x0008: "Cancel-Job",
    0x000A: "Get-Jobs",
    0x000B: "Get-Printer-Attributes",
    0x4001: "CUPS-Get-Default",
    0x4002: "CUPS-Get-Printers",
}

# A small PostScript printer description with A4 only, as Qt's dialog wants one for a queue.
PPD = """*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "TESTDR.PPD"
*Manufacturer: "Test"
*Product: "(Testdrucker)"
*ModelName: "Testdrucker"
*ShortNickName: "Testdrucker"
*NickName: "Testdrucker"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "18 36 577 806"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
""".encode("latin-1")

TAG_OPERATION, TAG_JOB, TAG_END, TAG_PRINTER = 0x01, 0x02, 0x03, 0x04
INTEGER, BOOLEAN, ENUM = 0x21, 0x22, 0x23
TEXT, NAME, KEYWORD, URI, CHARSET, LANGUAGE, MIMETYPE = 0x41, 0x42, 0x44, 0x45, 0x47, 0x48, 0x49


def attribute(tag, name, value):
    if tag in (INTEGER, ENUM):
        data = struct.pack(">i", value)
    elif tag == BOOLEAN:
        data = bytes([1 if value else 0])
    else:
        data = value.encode("utf-8")
    name = name.encode("ascii")
    return struct.pack(">BH", tag, len(name)) + name + struct.pack(">H", len(data)) + data


def request_attribute(body, wanted):
    """The value of the request's attribute of that name, as text, or None."""
    at = 8
    while at < len(body):
        tag = body[at]
        at += 1
        if tag == TAG_END:
            return None
        if tag < 0x10:
            continue
        (name_length,) = struct.unpack(">H", body[at:at + 2])
        name = body[at + 2:at + 2 + name_length]
        at += 2 + name_length
        (value_length,) = struct.unpack(">H", body[at:at + 2])
        value = body[at + 2:at + 2 + value_length]
        at += 2 + value_length
        if name == wanted.encode("ascii"):
            return value.decode("utf-8", "replace")
    return None


def skip_attributes(body):
    """The offset of the document data after the request's attribute groups."""
    at = 8
    while at < len(body):
        tag = body[at]
        at += 1
        if tag == TAG_END:
            return at
        if tag < 0x10:
            continue  # the start of another group
        (name_length,) = struct.unpack(">H", body[at:at + 2])
        at += 2 + name_length
        (value_length,) = struct.unpack(">H", body[at:at + 2])
        at += 2 + value_length
    return len(body)


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    log_file = None
    base_uri = ""
    silent = False

    def handle_one_request(self):
        if Handler.silent:
            # The connection stays open and nothing comes back, for as long as the client waits.
            while True:
                time.sleep(3600)
        try:
            super().handle_one_request()
        except (ConnectionResetError, BrokenPipeError):
            self.close_connection = True  # a client that only wanted to know whether anyone answers

    def log_message(self, *args):
        pass

    def note(self, line):
        with open(self.log_file, "a") as log:
            log.write(line + "\n")

    def read_body(self):
        if "chunked" in self.headers.get("Transfer-Encoding", "").lower():
            body = b""
            while True:
                size = int(self.rfile.readline().split(b";")[0].strip() or b"0", 16)
                if size == 0:
                    while self.rfile.readline() not in (b"\r\n", b"\n", b""):
                        pass
                    return body
                body += self.rfile.read(size)
                self.rfile.readline()
        return self.rfile.read(int(self.headers.get("Content-Length", "0")))

    def reply(self, status, content_type, data):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def do_OPTIONS(self):
        self.reply(200, "text/plain", b"")

    def do_GET(self):
        if self.path == "/printers/%s.ppd" % QUEUE:
            self.reply(200, "application/vnd.cups-ppd", PPD)
        else:
            self.reply(404, "text/plain", b"")

    def printer_group(self):
        uri = "%s/printers/%s" % (self.base_uri, QUEUE)
        return bytes([TAG_PRINTER]) + b"".join([
            attribute(NAME, "printer-name", QUEUE),
            attribute(URI, "printer-uri-supported", uri),
            attribute(URI, "device-uri", "file:///dev/null"),
            attribute(ENUM, "printer-type", 0x4),
            attribute(ENUM, "printer-state", 3),
            attribute(KEYWORD, "printer-state-reasons", "none"),
            attribute(BOOLEAN, "printer-is-accepting-jobs", True),
            attribute(TEXT, "printer-info", QUEUE),
            attribute(TEXT, "printer-location", "Testraum"),
            attribute(TEXT, "printer-make-and-model", "Testdrucker"),
            attribute(MIMETYPE, "document-format-supported", "application/pdf"),
        ])

    def job_group(self):
        return bytes([TAG_JOB]) + attribute(INTEGER, "job-id", 1) + \
            attribute(URI, "job-uri", "%s/jobs/1" % self.base_uri) + attribute(ENUM, "job-state", 3)

    def do_POST(self):
        body = self.read_body()
        if len(body) < 8:
            self.reply(400, "text/plain", b"")
            return
        version, operation, request_id = struct.unpack(">HHI", body[:8])
        name = OPERATIONS.get(operation, "0x%04x" % operation)
        document = len(body) - skip_attributes(body)
        self.note("%s %d bytes" % (name, document) if operation in (0x0002, 0x0006) else name)
        if operation in (0x0002, 0x0005):
            self.note("job-name %s" % request_attribute(body, "job-name"))

        groups = bytes([TAG_OPERATION]) + attribute(CHARSET, "attributes-charset", "utf-8") + \
            attribute(LANGUAGE, "attributes-natural-language", "en")
        if operation in (0x000B, 0x4001, 0x4002):
            groups += self.printer_group()
        elif operation in (0x0002, 0x0005, 0x0006):
            groups += self.job_group()
        data = struct.pack(">HHI", version, 0x0000, request_id) + groups + bytes([TAG_END])
        self.reply(200, "application/ipp", data)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def main():
    port_file, log_file = sys.argv[1], sys.argv[2]
    Handler.silent = "--silent" in sys.argv[3:]
    signal.signal(signal.SIGUSR1, lambda *_: setattr(Handler, "silent", not Handler.silent))
    open(log_file, "w").close()
    server = Server(("127.0.0.1", 0), Handler)
    port = server.server_address[1]
    Handler.log_file = log_file
    Handler.base_uri = "ipp://127.0.0.1:%d" % port
    with open(port_file + ".part", "w") as f:
        f.write("%d\n" % port)
    import os
    os.rename(port_file + ".part", port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
