#!/usr/bin/env python3
"""Turns the results of scripts/bench.sh into bench/RESULTS.md:
report.py RESULTS_DIR CORES LOAD_BEFORE LOAD_AFTER PAUSE_MS [SECONDS REPETITIONS RUNS]"""
import datetime
import glob
import json
import os
import re
import sys

results_dir, cores, load_before, load_after = sys.argv[1:5]
pause = int(sys.argv[5]) / 1000
duration, repetitions, runs = (int(a) for a in (sys.argv[6:9] + ["0", "0", "0"])[:3])
PIXELS = 4000 * 3000


def load_gbench(name):
    path = os.path.join(results_dir, name)
    if not os.path.exists(path):
        return {}
    rows = {}
    for b in json.load(open(path))["benchmarks"]:
        if b.get("aggregate_name", "median") != "median" or b.get("error_occurred"):
            continue
        name = b["run_name"] if "run_name" in b else b["name"]
        scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b.get("time_unit", "ns")]
        rows[name] = dict(seconds=b["real_time"] * scale, pixels=b.get("pixels", 0),
                          mse=b.get("mse"), entries=b.get("entries"))
    return rows


def load_process(name):
    path = os.path.join(results_dir, "process-%s.json" % name)
    if not os.path.exists(path):
        return []
    return [(r["command"], r["median"]) for r in json.load(open(path))["results"]]


def load_process_times(name):
    """(command, median wall, mean user, mean kernel) of each program in a hyperfine row."""
    path = os.path.join(results_dir, "process-%s.json" % name)
    if not os.path.exists(path):
        return []
    return [(r["command"], r["median"], r["user"], r["system"])
            for r in json.load(open(path))["results"]]


def ms(seconds):
    return "%.1f" % (seconds * 1000) if seconds < 10 else "%.0f" % (seconds * 1000)


def program(command):
    """The program's name in a command line, without paths or arguments."""
    words = command.split()
    if words[0] == "env":
        words = [w for w in words[1:] if "=" not in w]
    name = os.path.basename(words[0])
    if name == "djpeg":
        return "djpeg -dct fast"
    if name == "pngquant":
        return "pngquant --speed 10" if "--speed" in words else "pngquant (default speed)"
    if name == "convert":
        return "ImageMagick convert"
    if name == "taviro" and "TAVIRO_DRIVER=sdl" in command:
        return "taviro (X11 through SDL)"
    return name


def fine_ms(seconds):
    return "%.3f" % (seconds * 1000) if seconds < 0.001 else ms(seconds)


def table(header, rows):
    lines = ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    lines += ["| " + " | ".join(str(c) for c in row) + " |" for row in rows]
    return "\n".join(lines)


decode = load_gbench("decode.json")
gdi = load_gbench("gdi.json")
lists = load_gbench("list.json")
stretch = load_gbench("stretch.json")
paint = load_gbench("paint.json")
goals = []  # (goal, measured, met): the goals of earlier rounds
# The goals of this round, in the order they are set: (goal, measured, ratio, limit), met where
# ratio <= limit; missed by ratio / limit - 1 otherwise; a ratio of None: not measured.
targets = []
out = []

# The run's date: when its last result was written, so that the report can be made again.
run_date = datetime.datetime.utcfromtimestamp(max(
    [os.path.getmtime(p) for p in glob.glob(os.path.join(results_dir, "*"))] or [0]))
out.append("# Benchmark results\n")
out.append("Written by `scripts/bench.sh` on %s, on a machine with %s cores; every measurement "
           "pinned to one core. Times are medians; MP/s are megapixels a second; a ratio is our "
           "time divided by the peer's (below 1: ours is faster). Load average of the machine "
           "(1, 5, 15 minutes) before the run: %s, after it: %s; other work ran beside it, so "
           "that single rows may be off by more than their ratios to each other.\n"
           % (run_date.strftime("%Y-%m-%d %H:%M UTC"), cores, load_before,
              load_after))
if duration:
    out.append("The run took %d min %02d s, with %d repetitions of each in-process measurement "
               "and %d runs of each program.\n" % (duration // 60, duration % 60, repetitions, runs))

# ---- Readers and reduction in the process.
out.append("## Readers in the process (Google Benchmark)\n")
out.append("Each reader reads the whole file from the page cache into its picture. Ours takes the "
           "pixel block the picture before it left (as the viewer does from one picture to the "
           "next of the same size), and every peer likewise writes into memory kept from the "
           "iteration before: stb_image through an allocator that keeps its large blocks for "
           "the next request, giflib line by line into one block (its DGifSlurp would allocate "
           "the raster anew), libjpeg, TurboJPEG, libpng, libtiff, libwebp and wuffs into "
           "blocks held across iterations. `memcpy` is the floor: the picture's pixel block "
           "copied into a block already written (`memcpy-fresh`, beside the planar files: into "
           "fresh memory each time). libjpeg is called with the reader's settings "
           "(the fast integer transform); TurboJPEG with its default accurate transform and "
           "with TJFLAG_FASTDCT. libpng is its row reader to the reader's layout "
           "(`libpng-simplified`: its simplified API), libtiff its strips as stored "
           "(`libtiff-rgba`: its RGBA reader, every layout to one), libwebp its one-call decoder "
           "into a given block. wuffs writes palette pictures as indices and the others as "
           "blue, green, red (its BMP decoder gives 1-bit files one byte a pixel). `read8` is "
           "the JPEG reader on an 8-bit display, where the library's quantizer makes the "
           "palette.\n")
groups = {}
for name in decode:
    group, source, impl = name.split("/")
    groups.setdefault((group, source), {})[impl] = decode[name]
rows = []
fastest_peer = {}
for (group, source), impls in groups.items():
    if group == "reduce":
        continue
    ours = impls.get("taviro")
    for impl, r in impls.items():
        mps = r["pixels"] / r["seconds"] / 1e6 if r["seconds"] else 0
        ratio = "%.2f" % (ours["seconds"] / r["seconds"]) if ours and impl != "taviro" else ""
        rows.append(["%s %s" % (group, source), impl, fine_ms(r["seconds"]), "%.0f" % mps, ratio])
        if impl not in ("taviro", "memcpy", "memcpy-fresh") and ours:
            key = (group, source)
            if key not in fastest_peer or r["seconds"] < fastest_peer[key][1]:
                fastest_peer[key] = (impl, r["seconds"], ours["seconds"])
out.append(table(["input", "implementation", "ms", "MP/s", "ours/peer"], rows) + "\n")

out.append("## Colour reduction to 256 colours (Google Benchmark)\n")
out.append("The photographic picture reduced to 8 bits; libimagequant without dithering, as the "
           "median cut maps each pixel to its nearest entry. MSE is the mean squared error per "
           "channel against the true-colour picture, so that speed is never bought with quality.\n")
rows = []
reduce = groups.get(("reduce", "photo24.bmp"), {})
ours = reduce.get("taviro")
for impl, r in reduce.items():
    ratio = "%.2f" % (ours["seconds"] / r["seconds"]) if ours and impl != "taviro" else ""
    rows.append([impl, ms(r["seconds"]), "%.0f" % (r["pixels"] / r["seconds"] / 1e6),
                 "%.1f" % (r["mse"] or 0), ratio])
out.append(table(["implementation", "ms", "MP/s", "MSE", "ours/peer"], rows) + "\n")

# ---- Readers as programs.
out.append("## Readers as programs (hyperfine)\n")
out.append("`taviro-convert decode FILE OUT.pnm` against the other programs writing the same "
           "picture as a netpbm file, each of the kind it chooses (ours and ImageMagick's by the "
           "picture: PBM for black and white, PGM for grey, PPM otherwise; bmptopnm, giftopnm and "
           "djpeg likewise; pcxtoppm always PPM, gemtopnm PPM for grey); the reduction row is "
           "`taviro-convert decode --display-bits 8` "
           "from the BMP against pngquant from the PNG of the same picture.\n")
rows = []
process_best = {}
names = sorted(os.path.basename(p)[8:-5] for p in glob.glob(os.path.join(results_dir, "process-*.json")))
for name in names:
    if name.startswith(("viewer", "search", "start")):
        continue
    entries = load_process(name)
    if not entries:
        continue
    ours = entries[0][1]
    for command, median in entries:
        peer = command is not entries[0][0]
        rows.append([name, program(command), ms(median), "%.0f" % (PIXELS / median / 1e6),
                     "%.2f" % (ours / median) if peer else ""])
        if peer and (name not in process_best or median < process_best[name][1]):
            process_best[name] = (program(command), median, ours)
out.append(table(["input", "program", "ms", "MP/s", "ours/peer"], rows) + "\n")

rows = []
for source in ("photo.jpg", "synth.jpg", "grey.jpg"):
    entries = [e for e in load_process_times(source) if program(e[0]) in ("taviro-convert",
                                                                          "djpeg -dct fast")]
    if len(entries) == 2:
        (_, wall, user, kernel), (_, peer_wall, peer_user, peer_kernel) = entries
        rows.append([source, ms(wall), ms(peer_wall), "%.2f" % (wall / peer_wall), ms(user),
                     ms(peer_user), ms(kernel), ms(peer_kernel)])
        if source == "photo.jpg":
            targets.append(("taviro-convert level with djpeg on a 12-megapixel JPEG, as "
                            "processes (taken as within 1.05 x its time)",
                            "%.2f x (user %s against %s ms, kernel %s against %s ms)"
                            % (wall / peer_wall, ms(user), ms(peer_user), ms(kernel),
                               ms(peer_kernel)), wall / peer_wall, 1.05))
if rows:
    out.append("The JPEG rows as processes, with their CPU time (means): `taviro-convert decode` "
               "against `djpeg -dct fast` (the same transform) writing the same netpbm file.\n")
    out.append(table(["input", "ours ms", "djpeg ms", "ours/djpeg", "ours user ms",
                      "djpeg user ms", "ours kernel ms", "djpeg kernel ms"], rows) + "\n")

# ---- Start against feh.
rows = []
for source in ("photo.jpg", "photo24.bmp"):
    entries = load_process_times("start-%s" % source)
    if len(entries) != 2:
        continue
    ours, peer = entries
    for command, wall, user, kernel in entries:
        rows.append([source, program(command), ms(wall), ms(user), ms(kernel),
                     "%.2f" % (ours[1] / wall) if command is not ours[0] else ""])
    targets.append(("start to the first picture shown at or ahead of feh, %s" % source,
                    "%.2f x (%s against %s ms)" % (ours[1] / peer[1], ms(ours[1]), ms(peer[1])),
                    ours[1] / peer[1], 1.0))
if rows:
    out.append("## The start against feh (hyperfine, Xvfb)\n")
    out.append("Whole processes under Xvfb (1280 x 1024, 24 bits, no window manager), on the "
               "viewer's two cores, each showing the same 4000 x 3000 picture at its size in its "
               "window and ending once it is painted: the viewer by a one-line script that waits "
               "for the status bar to name the picture (a script step runs only when every paint "
               "is done; the script's end quits), feh, which has no such signal, as a slide show "
               "of the one picture that quits at its first advance, 1 ms after the picture is "
               "drawn (`--on-last-slide quit -D 0.001`). User and kernel times are means.\n")
    out.append(table(["picture", "program", "ms", "user ms", "kernel ms", "ours/feh"], rows)
               + "\n")

# ---- Display bitmap.
out.append("## Display bitmap (Google Benchmark)\n")
rows = []
create = gdi.get("CreateDIBitmap24To32")
fresh = gdi.get("MemcpyIntoFreshBuffer")
warm = gdi.get("MemcpyIntoReusedBuffer")
for name, r in gdi.items():
    rows.append([name, ms(r["seconds"]),
                 "%.2f" % (r["seconds"] / fresh["seconds"]) if fresh else "",
                 "%.2f" % (r["seconds"] / warm["seconds"]) if warm else ""])
out.append("A 4000 x 3000 24-bit picture made into a bitmap of a 32-bit display, against a copy "
           "of the same bytes into fresh memory. `CreateDIBitmap24To32` makes one bitmap after "
           "the other, as steps through pictures of one size do, and each takes the block of "
           "the one deleted before it; `CreateDIBitmap24To32NewSize` alternates two sizes, so "
           "that each needs fresh memory, as the first picture of its size does. The copies are "
           "of the 24-bit bytes, into fresh memory and into a block already written.\n")
out.append(table(["benchmark", "ms", "x memcpy into fresh memory", "x memcpy into warm memory"],
                 rows) + "\n")

# ---- The stretch's modes and painting.
rows = []
for label, results in (("stretch_bench", stretch), ("paint_bench", paint)):
    for name, r in results.items():
        rows.append([label, name, "%.3f" % (r["seconds"] * 1000)])
if rows:
    out.append("## The stretch's modes and painting (Google Benchmark)\n")
    out.append("Shrinking a 4000 x 3000 bitmap into an 800 x 600 view in the two stretch modes, "
               "and the painting of the view through the window layer with the headless "
               "driver.\n")
    out.append(table(["benchmark", "name", "ms"], rows) + "\n")

# ---- Fit to Window.
fits = {bits: load_gbench("stretch-%d.json" % bits) for bits in (32, 8)}
rows = []
for name32, r32 in fits[32].items():
    r8 = fits[8].get(name32.replace("display:32", "display:8"))
    if not r8:
        continue
    view = name32.split("/")[0][len("FitPhoto"):]
    ratio = r8["seconds"] / r32["seconds"]
    rows.append([view, ms(r32["seconds"]), ms(r8["seconds"]), "%.2f" % ratio])
    targets.append(("Fit to Window at 8 bits within 1.3 x at 32 bits, photo24.bmp into %s"
                    % view, "%.2f x (%s against %s ms)" % (ratio, ms(r8["seconds"]),
                                                         ms(r32["seconds"])), ratio, 1.3))
if rows:
    out.append("## Fit to Window (Google Benchmark)\n")
    out.append("The photograph (4000 x 3000) shrunk with the box filter into a view, as Fit to "
               "Window makes its copy: at 32 bits from its true colours, at 8 bits from its "
               "256-colour bitmap, each averaged colour taking the nearest entry of its palette.\n")
    out.append(table(["view", "32 bits ms", "8 bits ms", "8 / 32 bits"], rows) + "\n")
if not rows:
    targets.append(("Fit to Window at 8 bits within 1.3 x at 32 bits",
                    "no row at 8 bits beside one at 32 bits", None, 1.3))

# ---- Viewer.
out.append("## The viewer headless\n")
first = load_process("viewer-first")
rows = []
if first:
    rows.append(["start, show photo24.bmp (4000 x 3000, 24 bits), end", ms(first[0][1])])
    rows.append(["start and end without a picture", ms(first[1][1])])
    rows.append(["time to the first painted picture (difference)", ms(first[0][1] - first[1][1])])
step = {}
paused = {}
for bits in (32, 8):
    for ext in ("bmp", "jpg"):
        entries = load_process("viewer-steps-%s-%d" % (ext, bits))
        if entries:
            step[(ext, bits)] = (entries[0][1] - entries[1][1]) / 7
            rows.append(["a step, back to back, through a list of 4000 x 3000 %s files, %d-bit "
                         "display" % (ext.upper(), bits), ms(step[(ext, bits)])])
        entries = load_process("viewer-paused-%s-%d" % (ext, bits))
        if entries:
            paused[(ext, bits)] = (entries[0][1] - entries[1][1]) / 7 - pause
            rows.append(["a step after a pause of %d ms (the next picture preloaded), %s, %d-bit "
                         "display" % (pause * 1000, ext.upper(), bits),
                         ms(paused[(ext, bits)])])
out.append("Whole headless runs (hyperfine) on two cores, so that the background read has one "
           "beside the viewer's; a step is the difference between eight steps and one through a "
           "list of ten, divided by seven (less the pause before each), so that both runs end "
           "with the next picture being read. Back to back, a step waits for the background "
           "read of its picture, which began when the picture before it was loaded; after a "
           "pause it finds the picture read and reduced. Whole runs vary by tens of "
           "milliseconds, so that a step, a seventh of a difference, is known to about 5 ms "
           "either way: a preloaded step near 0 (even below it) is one quicker than that.\n")
out.append(table(["what", "ms"], rows) + "\n")

memory = {}
for bits in (32, 8):
    path = os.path.join(results_dir, "memory-%d.txt" % bits)
    if os.path.exists(path):
        found = re.search(r"Maximum resident set size \(kbytes\): (\d+)", open(path).read())
        if found:
            memory[bits] = int(found.group(1)) / 1024
source_mb = 4000 * 3 * 3000 / 2**20
picture_mb = {32: source_mb, 8: 4000 * 3000 / 2**20}
bitmap_mb = {32: 4000 * 3000 * 4 / 2**20, 8: 4000 * 3000 / 2**20}
rows = []
for bits, peak in memory.items():
    beyond = peak - picture_mb[bits] - bitmap_mb[bits] - source_mb
    rows.append(["%d bits" % bits, "%.0f" % peak, "%.0f" % picture_mb[bits],
                 "%.0f" % bitmap_mb[bits], "%.0f" % source_mb, "%.0f" % beyond])
    goals.append(("peak memory showing one 4000 x 3000 picture, %d-bit display: its pixel block, "
                  "its bitmap, the preloaded next, and no more than 16 MB beyond" % bits,
                  "%.0f MB beyond them" % beyond, beyond <= 16))
out.append("Peak resident memory (/usr/bin/time -v) over eight steps through the BMP list with "
           "pauses: one picture shown (its pixel block at the display's depth and its bitmap) "
           "while the next is read behind it (its block as read, 24 bits).\n")
out.append(table(["display", "peak MB", "shown picture MB", "its bitmap MB",
                  "next picture MB", "beyond them MB"], rows) + "\n")
rows = []
for bits in (32, 8):
    path = os.path.join(results_dir, "memory-one-%d.txt" % bits)
    if os.path.exists(path):
        found = re.search(r"Maximum resident set size \(kbytes\): (\d+)", open(path).read())
        if found:
            peak = int(found.group(1)) / 1024
            # On a palette display the picture is read at 24 bits and reduced where it lies
            # before its bitmap is made: the larger of the two at once.
            held = picture_mb[bits] + bitmap_mb[bits]
            if bits == 8:
                held = max(held, source_mb)
            rows.append(["%d bits" % bits, "%.0f" % peak, "%.0f" % held, "%.0f" % (peak - held)])
if rows:
    out.append("The same picture shown alone (`taviro photo24.bmp`): its pixel block and its "
               "bitmap; on the 8-bit display the 24-bit block it is read into, which is reduced "
               "and shrunk where it lies before the bitmap is made, whichever is larger.\n")
    out.append(table(["display", "peak MB", "picture and bitmap (or source) MB", "beyond them MB"],
                     rows) + "\n")

# ---- List.
out.append("## Lists\n")
rows = []
searches = []
for name, tree, label in (("list/search/taviro", "search", "200"),
                          ("list/search100k/taviro", "search100k", "2000")):
    ours, peer = lists.get(name), load_process(tree)
    if ours:
        rows.append(["CreateList, *.bmp over %s directories (%d found)" % (label, ours["entries"] or 0),
                     ms(ours["seconds"]), ""])
    if peer:
        rows.append(["find -iname '*.bmp' over the same (a program)", ms(peer[0][1]),
                     "%.2f" % (ours["seconds"] / peer[0][1]) if ours else ""])
    if ours and peer:
        searches.append(("%d files" % (ours["entries"] or 0), ours["seconds"] / peer[0][1]))
out.append(table(["what", "ms", "ours/find"], rows) + "\n")
rows = []
list_goals = []
for size in ("1k", "10k", "100k", "1M"):
    load, split, fresh = (lists.get("list/load/%s/%s" % (size, k))
                          for k in ("taviro", "split", "split-fresh"))
    save, write, written_fresh = (lists.get("list/save/%s/%s" % (size, k))
                                  for k in ("taviro", "write", "write-fresh"))
    if load and split:
        rows.append(["LoadList, %s entries" % size, fine_ms(load["seconds"]), fine_ms(split["seconds"]),
                     "%.2f" % (load["seconds"] / split["seconds"]),
                     fine_ms(fresh["seconds"]) if fresh else "",
                     "%.2f" % (load["seconds"] / fresh["seconds"]) if fresh else ""])
        list_goals.append(("LoadList within 2 x reading and splitting the file, %s entries" % size,
                           load["seconds"] / split["seconds"], 2.0))
    if save and write:
        rows.append(["SaveList, %s entries" % size, fine_ms(save["seconds"]), fine_ms(write["seconds"]),
                     "%.2f" % (save["seconds"] / write["seconds"]),
                     fine_ms(written_fresh["seconds"]) if written_fresh else "",
                     "%.2f" % (save["seconds"] / written_fresh["seconds"]) if written_fresh else ""])
        list_goals.append(("SaveList within 1.2 x writing the same bytes with the same flushes, "
                           "%s entries" % size, save["seconds"] / write["seconds"], 1.2))
filtered = lists.get("list/filter/1M/taviro")
out.append("Peers: the file read in 256 KB blocks into one reused block and split at its line ends "
           "with memchr; the same with the whole file read into fresh memory (as a load that keeps "
           "the text has it); for a save, the same bytes written from warm memory to a new file, "
           "flushed, renamed and the folder flushed, and the same from a fresh copy of the bytes "
           "(as a save that gathers its whole text before it writes has them). Fresh memory is "
           "what the allocator hands out anew: blocks above its mapping threshold (at 1M entries) "
           "come as new pages every time.\n")
out.append(table(["what", "ms", "peer ms", "ours/peer", "fresh peer ms", "ours/fresh peer"],
                 rows) + "\n")
if filtered:
    out.append("A filtered search through a million entries of which only the last passes: %s ms.\n"
               % ms(filtered["seconds"]))

# ---- Goals.
for (group, source), (impl, peer, ours) in sorted(fastest_peer.items()):
    goals.append(("%s %s at least as fast as the fastest in-process peer (%s)" % (group, source, impl),
                  "%.2f x" % (ours / peer), ours <= peer))
for (group, source) in sorted(groups):
    if group == "read" and (group, source) not in fastest_peer and source in process_best:
        impl, peer, ours = process_best[source]
        goals.append(("read %s at least as fast as the fastest program (%s)" % (source, impl),
                      "%.2f x" % (ours / peer), ours <= peer))
for source in ("photo24.pcx", "synth24.pcx"):
    r = decode.get("read/%s/taviro" % source)
    if r:
        mps = r["pixels"] / r["seconds"] / 1e6
        goals.append(("PCX reader at 300 MP/s or more, %s" % source, "%.0f MP/s" % mps, mps >= 300))
# The 8-bit display's row too: the same reader, the library's quantizer in both.
for name, label in (("read/photo.jpg", "photo.jpg"), ("read/synth.jpg", "synth.jpg"),
                    ("read/grey.jpg", "grey.jpg"),
                    ("read8/photo.jpg", "photo.jpg on an 8-bit display")):
    o, p = decode.get("%s/taviro" % name), decode.get("%s/libjpeg" % name)
    if o and p:
        ratio = o["seconds"] / p["seconds"]
        goals.append(("JPEG within 1.05 x libjpeg called directly, %s" % label,
                      "%.2f x" % ratio, ratio <= 1.05))
if create and fresh:
    ratio = create["seconds"] / fresh["seconds"]
    goals.append(("CreateDIBitmap onto a 32-bit display within 1.5 x memcpy into fresh memory",
                  "%.2f x" % ratio, ratio <= 1.5))
for (ext, bits), seconds in sorted(step.items()):
    source = "photo24.bmp" if ext == "bmp" else "photo.jpg"
    read = decode.get("read/%s/taviro" % source)
    if read:
        ratio = seconds / read["seconds"]
        measured = "%.2f x (%s ms against %s ms)" % (ratio, ms(seconds), ms(read["seconds"]))
        # At 8 bits a load is the read and its reduction: by the library's quantizer for JPEG
        # files, by the median cut for the others.
        if bits == 8:
            reduce = decode.get("reduce/photo24.bmp/taviro")
            read8 = decode.get("read8/photo.jpg/taviro")
            load = (read8["seconds"] if read8 else None) if ext == "jpg" else \
                (read["seconds"] + reduce["seconds"] if reduce else None)
            if load:
                measured += "; %.2f x the read with its reduction (%s ms)" % (seconds / load,
                                                                             ms(load))
        goals.append(("a step back to back (not preloaded) within 1.2 x reading the file, %s, "
                      "%d bits" % (ext.upper(), bits), measured, ratio <= 1.2))
for (ext, bits), seconds in sorted(paused.items()):
    goals.append(("a preloaded step under 30 ms, %s, %d bits" % (ext.upper(), bits),
                  "%s ms" % ms(seconds), seconds < 0.030))

# ---- This round's goals, in their order.
def library_goal(source, label, limit, peers):
    ours = decode.get("read/%s/taviro" % source)
    found = [(decode[k]["seconds"], k.split("/")[2]) for k in
             ("read/%s/%s" % (source, p) for p in peers) if k in decode]
    if not ours or not found:
        return (label, "not measured", None, limit)
    seconds, peer = min(found)
    if len(peers) > 1:
        label += " (%s)" % peer
    return (label, "%.2f x (%s against %s ms)"
            % (ours["seconds"] / seconds, fine_ms(ours["seconds"]), fine_ms(seconds)),
            ours["seconds"] / seconds, limit)


ordered = []
for size in ("1k", "10k", "100k", "1M"):
    for label, ratio, limit in list_goals:
        if label.startswith("LoadList") and label.endswith(" %s entries" % size):
            ordered.append((label, "%.2f x" % ratio, ratio, limit))
for size in ("1k", "10k", "100k", "1M"):
    for label, ratio, limit in list_goals:
        if label.startswith("SaveList") and label.endswith(" %s entries" % size):
            ordered.append((label, "%.2f x" % ratio, ratio, limit))
ordered.append(("a filtered step over 1M entries where only the last passes within 10 ms",
                "%s ms" % ms(filtered["seconds"]) if filtered else "not measured",
                filtered["seconds"] / 0.010 if filtered else None, 1.0))
for label, ratio in searches:
    ordered.append(("CreateList within 1.5 x find, %s" % label, "%.2f x" % ratio, ratio, 1.5))
for source, what in (("photo8.gif", "photograph"), ("line1.gif", "drawing")):
    row = library_goal(source, "GIF reader at or ahead of wuffs, the %s (%s)" % (what, source),
                       1.0, ["wuffs"])
    ordered.append(row)
for source, what in (("grey4.img", "4-plane GEM IMG"), ("photo4.pcx", "planar PCX")):
    row = library_goal(source, "%s within 2 x memcpy of its output into warm memory (%s)"
                       % (what, source), 2.0, ["memcpy"])
    fresh = decode.get("read/%s/memcpy-fresh" % source)
    if row[2] is not None and fresh:
        ours = decode["read/%s/taviro" % source]["seconds"]
        row = (row[0], row[1] + "; %.2f x memcpy into fresh memory (%s ms)"
               % (ours / fresh["seconds"], fine_ms(fresh["seconds"])), row[2], row[3])
    ordered.append(row)
ordered += [t for t in targets if t[0].startswith("start")]
ordered += [t for t in targets if t[0].startswith("taviro-convert")]
ordered += [t for t in targets if t[0].startswith("Fit to Window")]
for source, peers in (("photo24.png", ["libpng", "libpng-simplified"]),
                      ("photo8.png", ["libpng", "libpng-simplified"]),
                      ("photo.tif", ["libtiff", "libtiff-rgba"]),
                      ("fax.tif", ["libtiff", "libtiff-rgba"]),
                      ("photo.webp", ["libwebp"]), ("lossless.webp", ["libwebp"])):
    row = library_goal(source, "%s within 1.1 x the library's fastest decode" % source, 1.1,
                       peers)
    ordered.append(row)
ordered += [t for t in targets if t not in ordered]


def verdict(ratio, limit):
    if ratio is None:
        return "not measured"
    if ratio <= limit:
        return "met"
    if ratio > 2 * limit:
        return "**missed: %.1f x its limit**" % (ratio / limit)
    return "**missed by %.0f %%**" % ((ratio / limit - 1) * 100)


out.append("## Goals of this round\n")
out.append("Each goal with its figure; a missed goal says by how much the figure exceeds its "
           "limit (a ratio of 1.2 against a limit of 1.0: missed by 20 %; beyond twice the "
           "limit, how many times the limit it is).\n")
out.append(table(["goal", "measured", "limit", "verdict"],
                 [[g, m, "%.2f x" % l if not g.startswith("a filtered") else "10 ms",
                   verdict(r, l)] for g, m, r, l in ordered]) + "\n")

out.append("## Goals of earlier rounds\n")
out.append(table(["goal", "measured", "met"],
                 [[g, m, "yes" if ok else "**no**"] for g, m, ok in goals]) + "\n")
print("\n".join(out))
