"""One booted virtual machine of the kiosk image, seen and touched as an
operator would: its screen through QMP's screendump, keys and the pointer
through QMP's input-send-event, and the machine's own commands and logs
through the QEMU guest agent (an administrator's shell, in effect). The
serial port carries the kernel's and systemd's messages to a file."""

import base64
import json
import os
import shutil
import socket
import subprocess
import time

# QEMU's absolute pointer axes run from 0 to this, whatever the screen's size.
ABS_MAX = 0x7FFF


class MachineError(Exception):
    pass


class JsonChannel:
    """A line-delimited JSON connection to QMP or the guest agent."""

    def __init__(self, path, timeout):
        deadline = time.monotonic() + timeout
        while True:
            try:
                self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                self.sock.connect(path)
                break
            except OSError:
                self.sock.close()
                if time.monotonic() > deadline:
                    raise MachineError(f"no socket at {path}")
                time.sleep(0.05)
        self.buffer = b""

    def send(self, message):
        self.sock.sendall(json.dumps(message).encode() + b"\n")

    def receive(self, timeout):
        """The next message, or None after timeout seconds."""
        self.sock.settimeout(timeout)
        while b"\n" not in self.buffer:
            try:
                chunk = self.sock.recv(65536)
            except socket.timeout:
                return None
            if not chunk:
                raise MachineError("the connection to QEMU closed")
            self.buffer += chunk
        line, self.buffer = self.buffer.split(b"\n", 1)
        # The guest agent's answer to guest-sync-delimited starts with 0xff.
        return json.loads(line.lstrip(b"\xff").decode() or "null")

    def close(self):
        self.sock.close()


class Qmp(JsonChannel):
    def __init__(self, path, timeout=10):
        super().__init__(path, timeout)
        self.receive(timeout)  # the greeting
        self.execute("qmp_capabilities")

    def execute(self, command, **arguments):
        message = {"execute": command}
        if arguments:
            message["arguments"] = arguments
        self.send(message)
        while True:
            answer = self.receive(30)
            if answer is None:
                raise MachineError(f"QMP did not answer {command}")
            if "event" in answer:
                continue
            if "error" in answer:
                raise MachineError(f"QMP {command}: {answer['error']}")
            return answer.get("return")


class GuestAgent(JsonChannel):
    """The QEMU guest agent: runs commands as root inside the machine."""

    def __init__(self, path):
        super().__init__(path, 10)
        self.sync_id = 0

    def synchronise(self, timeout):
        """Whether the agent answered within timeout seconds: it starts with
        the machine's udev, and drops whatever was sent before."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self.sync_id += 1
            self.send({"execute": "guest-sync-delimited", "arguments": {"id": self.sync_id}})
            while True:
                answer = self.receive(2)
                if answer is None:
                    break
                if answer.get("return") == self.sync_id:
                    return True
        return False

    def call(self, command, timeout=30, **arguments):
        self.send({"execute": command, "arguments": arguments})
        answer = self.receive(timeout)
        if answer is None:
            raise MachineError(f"the guest agent did not answer {command}")
        if "error" in answer:
            raise MachineError(f"guest agent {command}: {answer['error']}")
        return answer.get("return")


class Machine:
    """QEMU running one boot of an image (a throwaway qcow2 overlay on it),
    with the combination given on the kernel command line."""

    def __init__(self, image, folder, append, accel="tcg", memory=2048, cpus=2):
        self.folder = folder
        os.makedirs(folder, exist_ok=True)
        self.overlay = os.path.join(folder, "overlay.qcow2")
        subprocess.run(["qemu-img", "create", "-q", "-f", "qcow2", "-F", "qcow2", "-b",
                        os.path.join(image, "root.qcow2"), self.overlay], check=True)
        self.serial_log = os.path.join(folder, "serial.log")
        qmp_path = os.path.join(folder, "qmp.sock")
        agent_path = os.path.join(folder, "agent.sock")
        command = [
            "qemu-system-x86_64", "-accel", accel, "-m", str(memory), "-smp", str(cpus),
            "-kernel", os.path.join(image, "vmlinuz"), "-initrd", os.path.join(image, "initrd.img"),
            "-append", "root=/dev/vda rw console=ttyS0 quiet " + append,
            "-drive", f"file={self.overlay},if=virtio,format=qcow2,cache=unsafe",
            "-device", "virtio-vga", "-display", "none",
            "-device", "virtio-tablet-pci", "-device", "virtio-keyboard-pci",
            "-nic", "none", "-serial", f"file:{self.serial_log}",
            "-qmp", f"unix:{qmp_path},server=on,wait=off",
            "-chardev", f"socket,path={agent_path},server=on,wait=off,id=agent",
            "-device", "virtio-serial", "-device", "virtserialport,chardev=agent,name=org.qemu.guest_agent.0",
        ]
        if accel == "kvm":
            command += ["-cpu", "host"]
        self.started = time.monotonic()
        self.process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=open(os.path.join(folder, "qemu.log"), "w"),
                                        stderr=subprocess.STDOUT, start_new_session=True)
        self.qmp = Qmp(qmp_path)
        self.agent = GuestAgent(agent_path)
        self.agent_ready = False

    def since_start(self):
        return time.monotonic() - self.started

    def screenshot(self, path):
        self.qmp.execute("screendump", filename=os.path.abspath(path))
        return path

    def screen_size(self):
        """The screen's size in pixels, from a screenshot's PPM header."""
        path = self.screenshot(os.path.join(self.folder, "size.ppm"))
        with open(path, "rb") as picture:
            words = picture.read(64).split()
        return int(words[1]), int(words[2])

    def click(self, x, y, button="left", size=None):
        width, height = size or self.screen_size()
        self.qmp.execute("input-send-event", events=[
            {"type": "abs", "data": {"axis": "x", "value": x * ABS_MAX // (width - 1)}},
            {"type": "abs", "data": {"axis": "y", "value": y * ABS_MAX // (height - 1)}}])
        time.sleep(0.2)
        for down in (True, False):
            self.qmp.execute("input-send-event", events=[{"type": "btn", "data": {"down": down, "button": button}}])
            time.sleep(0.1)

    def key(self, name):
        for down in (True, False):
            self.qmp.execute("input-send-event", events=[
                {"type": "key", "data": {"down": down, "key": {"type": "qcode", "data": name}}}])
            time.sleep(0.05)

    def wait_for_agent(self, timeout):
        if not self.agent_ready:
            self.agent_ready = self.agent.synchronise(timeout)
        return self.agent_ready

    def run(self, script, timeout=60):
        """Runs a shell script as root in the machine: (exit code, output)."""
        if not self.wait_for_agent(timeout):
            raise MachineError("the guest agent never answered")
        pid = self.agent.call("guest-exec", path="/bin/sh", arg=["-c", script + " 2>&1"],
                              **{"capture-output": True})["pid"]
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            status = self.agent.call("guest-exec-status", pid=pid)
            if status["exited"]:
                output = base64.b64decode(status.get("out-data", "")).decode(errors="replace")
                return status.get("exitcode", -1), output
            time.sleep(0.05)
        raise MachineError(f"the machine's command did not end within {timeout} s: {script}")

    def output(self, script, timeout=60):
        return self.run(script, timeout)[1]

    def stop(self):
        if self.process.poll() is None:
            try:
                self.qmp.execute("quit")
            except (MachineError, OSError):
                pass
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.qmp.close()
        self.agent.close()
        os.remove(self.overlay)


def kvm_runs_a_machine(image, folder, seconds=10):
    """Whether KVM really runs a machine here: a KVM guest can hang in its
    firmware although /dev/kvm opens. The probe boots the image's kernel with
    no root and waits for its first line on the serial port."""
    if not os.access("/dev/kvm", os.R_OK | os.W_OK):
        return False
    os.makedirs(folder, exist_ok=True)
    log = os.path.join(folder, "kvm-probe.log")
    probe = subprocess.Popen([
        "qemu-system-x86_64", "-accel", "kvm", "-cpu", "host", "-m", "256", "-nodefaults", "-display", "none",
        "-kernel", os.path.join(image, "vmlinuz"), "-append", "console=ttyS0 panic=-1",
        "-serial", f"file:{log}", "-no-reboot"], stdin=subprocess.DEVNULL,
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    deadline = time.monotonic() + seconds
    seen = False
    while time.monotonic() < deadline and probe.poll() is None:
        with open(log, "rb") if os.path.exists(log) else open(os.devnull, "rb") as serial:
            if b"Linux version" in serial.read():
                seen = True
                break
        time.sleep(0.2)
    if probe.poll() is None:
        probe.kill()
    probe.wait()
    return seen


def qemu_missing():
    for tool in ("qemu-system-x86_64", "qemu-img"):
        if shutil.which(tool) is None:
            return tool
    return None
