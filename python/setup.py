"""Builds the extension lexivor._lexivor with the library's own CMake build
(the source tree above this folder, or LEXIVOR_SOURCE_DIR), for the Python
that runs this script, and puts it into the package; LEXIVOR_PREBUILT_MODULE
names a module already built instead."""
import os
import pathlib
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

HERE = pathlib.Path(__file__).resolve().parent


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        target = pathlib.Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        # A module that a build of the tree made already (make python-wheel)
        # goes into the package as it is.
        prebuilt = os.environ.get("LEXIVOR_PREBUILT_MODULE")
        if prebuilt:
            shutil.copyfile(prebuilt, target)
            return
        source = pathlib.Path(os.environ.get("LEXIVOR_SOURCE_DIR", HERE.parent))
        if not (source / "CMakeLists.txt").exists():
            raise RuntimeError(f"no LEXIVOR source tree at {source}; set LEXIVOR_SOURCE_DIR")
        build = pathlib.Path(self.build_temp).resolve() / "cmake"
        subprocess.run(["cmake", "-S", str(source), "-B", str(build),
                        "-DCMAKE_BUILD_TYPE=Release", f"-DPython3_EXECUTABLE={sys.executable}",
                        "-DLEXIVOR_BUILD_TESTS=OFF", "-DLEXIVOR_BUILD_TOOLS=OFF",
                        "-DLEXIVOR_BUILD_WINDOWS=OFF"], check=True)
        subprocess.run(["cmake", "--build", str(build), "--target", "lexivor_python", "-j",
                        str(os.cpu_count() or 1)], check=True)
        built = build / "python" / "lexivor" / pathlib.Path(self.get_ext_filename(ext.name)).name
        shutil.copyfile(built, target)


setup(ext_modules=[Extension("lexivor._lexivor", sources=[])], cmdclass={"build_ext": CMakeBuild})
