"""Python's own cp932 codec, timed by itself for the core benchmarks.

Reads one command a line from standard input and answers each with one line:
  load NAME PATH   keeps the file's bytes and the text they read as    -> ok
  decode NAME      reads the bytes as text once                        -> the seconds it took
  encode NAME      writes the text as bytes once                       -> the seconds it took
"""

import sys
import time


def main():
    inputs = {}
    for line in sys.stdin:
        command, name, *rest = line.split()
        if command == "load":
            with open(rest[0], "rb") as file:
                data = file.read()
            inputs[name] = (data, data.decode("cp932"))
            answer = "ok"
        elif command == "decode":
            data = inputs[name][0]
            start = time.perf_counter()
            data.decode("cp932")
            answer = repr(time.perf_counter() - start)
        elif command == "encode":
            text = inputs[name][1]
            start = time.perf_counter()
            text.encode("cp932")
            answer = repr(time.perf_counter() - start)
        else:
            answer = "unknown command " + command
        print(answer, flush=True)


main()
