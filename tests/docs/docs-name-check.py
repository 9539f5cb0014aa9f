#!/usr/bin/env python3
"""Fails when the README or a document in docs/ names a script, file, build
target or test that does not exist, and says for each which document, which
line and what is missing.

What counts as a name:
- a path into the checkout (first part a top-level entry of it, such as
  scripts/, tests/ or docs/), in `code`, in a code block or as a link;
  a link relative to its document, such as (kiosk.md);
- a program under build/ (build/ui/strevona), or by the folder it is built
  from (tools/bmpwriter/ppm_to_bmp): its last part must be a target;
- a target of the tests (`window_model_tests`, `console_test_main`): a word
  in `code` of lower case with "test" in it;
- a test: a CamelCase word in `code` next to the word test or tests
  ("the `KioskLightDM` test", "test `FormatCheck...`"), or `Name.*`;
  it must be a test CTest knows, or the start of one (Name.case, Name_case).

  docs-name-check.py SOURCE_DIR BUILD_DIR
"""
import os
import re
import subprocess
import sys
import tempfile

source, build = sys.argv[1], sys.argv[2]

documents = ["README.md"] + sorted(
    os.path.join("docs", name) for name in os.listdir(os.path.join(source, "docs")) if name.endswith(".md"))
top = {entry for entry in os.listdir(source) if not entry.startswith(".git") and entry != "build"} - {"README.md"}
top.add(".ci")

# The build's own list of its targets ("... name" lines), and its tests.
help = subprocess.run(["cmake", "--build", build, "--target", "help"], capture_output=True, text=True, check=True).stdout
targets = set(re.findall(r"^\.\.\. ([A-Za-z0-9_.+-]+)", help, re.M))
# And every program and library the CMake files name: interface libraries,
# which have nothing to build, and those a build with fewer options leaves
# out (the benchmarks, in the sanitizers' build).
for folder, _, files in os.walk(source):
    if "CMakeLists.txt" in files and not os.path.relpath(folder, source).startswith(("build", ".git")):
        with open(os.path.join(folder, "CMakeLists.txt"), encoding="utf-8") as cmake:
            targets.update(re.findall(r"add_(?:executable|library)\(\s*([A-Za-z0-9_]+)", cmake.read()))
# The build's tests, listed by CTest from a folder of this check's own that
# takes the build's in: any run of CTest in the build's folder itself, -N
# too, writes its Testing/Temporary/LastTest.log anew, which holds the output
# of the suite running meanwhile (this test among them), where CI finds the
# failed tests' output.
with tempfile.TemporaryDirectory(prefix="strevona-docs-check-") as lister:
    with open(os.path.join(lister, "CTestTestfile.cmake"), "w", encoding="utf-8") as testfile:
        testfile.write(f"subdirs([==[{os.path.abspath(build)}]==])\n")
    listed = subprocess.run(["ctest", "--test-dir", lister, "-N"], capture_output=True, text=True,
                            check=True).stdout
tests = set(re.findall(r"^\s*Test\s+#\d+: (\S+)", listed, re.M))
if not tests or not targets:
    sys.exit(f"FAILED: no tests ({len(tests)}) or no targets ({len(targets)}) found to check the documents against")


def is_test(name):
    if name.endswith(".*"):
        return any(test.startswith(name[:-1]) for test in tests)
    return any(test == name or test.startswith((name + ".", name + "_")) for test in tests)


def path_missing(word, document):
    word = word.strip("\"'(),;:")
    word = re.split(r"[#\[]", word)[0]
    if "*" in word or "<" in word or "$" in word or "://" in word or not word:
        return None
    parts = word.split("/")
    if parts[0] == "build" and len(parts) >= 3 and parts[-1] and "." not in parts[-1] and parts[1] != "Testing":
        return None if parts[-1] in targets else f"the program {word}, which the build has no target for"
    if parts[0] not in top or len(parts) == 1:
        return None
    if os.path.exists(os.path.join(source, word)):
        return None
    # A program by the folder it is built from (tools/bmpwriter/ppm_to_bmp).
    if os.path.isdir(os.path.join(source, *parts[:-1])) and parts[-1] in targets:
        return None
    return f"{word}, which is not in the checkout"


problems = []
for document in documents:
    with open(os.path.join(source, document), encoding="utf-8") as text:
        lines = text.read().split("\n")
    in_block = False
    for number, line in enumerate(lines, 1):
        where = f"{document}:{number}"
        if line.lstrip().startswith("```"):
            in_block = not in_block
            continue
        codes = [line] if in_block else re.findall(r"`([^`]+)`", line)
        for code in codes:
            for word in code.split():
                missing = path_missing(word, document)
                if missing:
                    problems.append(f"{where}: names {missing}")
        if in_block:
            continue
        for link in re.findall(r"\]\(([^)\s]+)\)", line):
            target = link.split("#")[0]
            if not target or "://" in target:
                continue
            if not os.path.exists(os.path.normpath(os.path.join(source, os.path.dirname(document), target))):
                problems.append(f"{where}: links to {link}, which is not in the checkout")
        for code in re.findall(r"`([a-z0-9_]*test[a-z0-9_]*)`", line):
            if code not in targets:
                problems.append(f"{where}: names the target {code}, which the build does not have")
        named = re.findall(r"`([A-Z][A-Za-z0-9]*[a-z][A-Za-z0-9]*(?:[._][A-Za-z0-9_*]+)?)`(?=\s+tests?\b)", line)
        named += re.findall(r"\btests?\s+`([A-Z][A-Za-z0-9]*[a-z][A-Za-z0-9]*(?:[._][A-Za-z0-9_*]+)?)`", line)
        named += re.findall(r"`([A-Z][A-Za-z0-9]+\.\*)`", line)
        for name in named:
            if not is_test(name):
                problems.append(f"{where}: names the test {name}, which CTest does not know")

for problem in problems:
    print(problem)
if problems:
    sys.exit(f"FAILED: {len(problems)} names in the documents that do not exist")
print(f"the names in {len(documents)} documents exist ({len(tests)} tests and {len(targets)} targets known)")
