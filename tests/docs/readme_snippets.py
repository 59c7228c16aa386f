"""Compiles and links every C and C++ snippet of the README (the ```c and
```cpp blocks) against the built library, so that what a reader copies
builds. A snippet's #include lines go first; the rest is the body of main.
Usage: readme_snippets.py README INCLUDE_DIR LIBRARY CC CXX WORK_DIR"""
import pathlib
import re
import subprocess
import sys

readme, include, library, cc, cxx, work = sys.argv[1:]
work = pathlib.Path(work)
work.mkdir(parents=True, exist_ok=True)
text = pathlib.Path(readme).read_text()
snippets = re.findall(r"^```(c|cpp)\n(.*?)^```$", text, re.S | re.M)
if not snippets:
    sys.exit("no C or C++ snippets found in " + readme)

# Snippets show calls for their effect and results beside them: unused
# values are not faults here, anything else is.
quiet = ["-Wno-unused-variable", "-Wno-unused-but-set-variable", "-Wno-unused-result",
         "-Wno-unused-value"]
failed = 0
for number, (language, body) in enumerate(snippets, 1):
    lines = body.splitlines()
    includes = [line for line in lines if line.startswith("#include")]
    rest = [line for line in lines if not line.startswith("#include")]
    source = "\n".join(includes) + "\n\nint main(void) {\n" + "\n".join(rest) + "\nreturn 0;\n}\n"
    suffix, compiler, standard = (".c", cc, "-std=c11") if language == "c" else (
        ".cpp", cxx, "-std=c++20")
    path = work / f"snippet{number}{suffix}"
    path.write_text(source)
    command = [compiler, standard, "-Wall", "-Wextra", "-Werror", *quiet, "-I", include,
               str(path), library, "-o", str(work / f"snippet{number}")]
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        failed += 1
        first = body.strip().splitlines()[0]
        print(f"README snippet {number} ({language}, beginning '{first}') does not build:")
        print(result.stderr)
if failed:
    sys.exit(1)
print(f"all {len(snippets)} C and C++ snippets of the README build: ok")
