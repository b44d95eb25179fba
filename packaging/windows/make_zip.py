"""Makes the portable zip: the given files in one folder, in the order given,
each stamped with the given time and nothing else of the file system, so that
the same files always give the same bytes. Names with an "õ" are marked as
UTF-8, as Windows reads them.

Usage: make_zip.py OUTPUT "YYYY-MM-DD hh:mm:ss" FOLDER FILE...
"""

import os
import re
import sys
import zipfile


def main():
    output, time, folder, *files = sys.argv[1:]
    stamp = tuple(int(part) for part in re.split("[- :]", time))
    with zipfile.ZipFile(output, "w") as archive:
        for path in files:
            entry = zipfile.ZipInfo(f"{folder}/{os.path.basename(path)}", date_time=stamp)
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.create_system = 0  # MS-DOS: no Unix owner or permissions
            with open(path, "rb") as file:
                archive.writestr(entry, file.read(), compresslevel=9)


if __name__ == "__main__":
    main()
