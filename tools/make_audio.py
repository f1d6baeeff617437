#!/usr/bin/env python3
"""Makes the game's sounds from nothing but text and oscillators, into content/audio/:

  content/audio/voice/<cue>.wav   radio voice cues, spoken by espeak-ng and put through a radio filter
  content/audio/fx/<name>.wav     clicks, shots, blasts, the jet and the fanfare, synthesized with sox
  content/audio/music/<name>.wav  the calm and the action loop and the two result jingles, sox again

Every file is mono, 16-bit, 22050 Hz. The files are committed, so building the game needs neither tool;
run this again after changing a line below:

    tools/make_audio.py            write every file
    tools/make_audio.py --check    exit 1 (naming the files) when a committed clip is not what the lines
                                   below make; writes nothing and needs neither espeak-ng nor sox
    tools/make_audio.py --list     print the clip keys ("voice/head_shot" ...) and write nothing

Writing needs espeak-ng and sox on the PATH (scripts/setup installs both). Their output is repeatable for a
given version of each, but another version may write other bytes, so --check does not synthesise: writing
also records content/audio/recipes.json, each clip's recipe (a digest of every command that led to it,
inputs by their own recipes) and a digest of the file written, and --check compares both with what the
lines below give and what is committed. Standard library only."""

import argparse
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # the tests run these tools from the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import content_json  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
AUDIO = os.path.join(ROOT, "content", "audio")
RECIPES = os.path.join(AUDIO, "recipes.json")
RATE = 22050
# Repeatable noise and no dither, so the same table writes the same files.
SOX = ["sox", "-R", "-D"]
OUT_FORMAT = ["-r", str(RATE), "-c", "1", "-b", "16", "-e", "signed-integer"]

# ---------------------------------------------------------------- the voice cues

# key under voice/ -> what the radio operator says. Pool clips are numbered after the pool they fill.
VOICE = {
    "kill_them_all_1": "Kill them all.",
    "kill_them_all_2": "Take them all down.",
    "wave_sounds_1": "Enemy reinforcements incoming.",
    "wave_sounds_2": "More hostiles on the way.",
    "mission_accom_1": "Mission accomplished.",
    "mission_accom_2": "Good work, sniper.",
    "generic_mission_fail_1": "Mission failed.",
    "generic_mission_fail_2": "We lost this one.",
    "you_are_spotted_1": "You have been spotted!",
    "you_are_spotted_2": "They know where you are!",
    "dont_waste_bullet_1": "Don't waste bullets.",
    "golden_bullet_1": "Last one. Make it count.",
    "mans_left_1": "One man left.",
    "mans_left_2": "Two men left.",
    "mans_left_3": "Three men left.",
    "head_shot": "Head shot!",
    "looser": "Loser.",
    "open_fire": "Open fire!",
    "random_military_sound": "Bravo team, hold position.",
    "request_air_support": "Requesting air support.",
    "request_air_strike": "Air strike inbound.",
    "shoot_for_head": "Shoot for the head.",
    "try_again": "Try again.",
    "try_some_time": "Try some other time.",
    "under_heavy_fire": "We are under heavy fire!",
    "you_are_notgood": "You are not good enough.",
    "you_not_forjob": "You are not fit for this job.",
    "spotted_sound": "Sniper spotted!",
    "player_killed_1": "Man down!",
    "player_killed_2": "Sniper is down!",
}
SPEAKER = ["-v", "en-us+m3", "-s", "175", "-p", "38"]
# Band-limited, slightly driven speech sounds like a field radio; the silence espeak leaves is trimmed.
RADIO = ["gain", "-8", "silence", "1", "0.01", "0.3%", "reverse", "silence", "1", "0.01", "0.3%", "reverse",
         "highpass", "320", "lowpass", "3200", "overdrive", "6", "norm", "-2"]


class builder:
    """Runs sox and espeak-ng in a scratch folder and keeps the steps of one sound short to write. Every
    step's recipe is noted; with `run` false nothing runs and only the recipes are worked out."""

    def __init__(self, scratch, run=True):
        self.scratch = scratch
        self.run = run
        self.count = 0
        self.recipes = {}  # file made -> its recipe
        self.made = {}     # clip key -> its recipe, in the order written

    def temp(self):
        self.count += 1
        return os.path.join(self.scratch, f"t{self.count}.wav")

    def step(self, out, command):
        """Runs the command that makes `out`. Its recipe is the command with `out` and every input made
        before replaced by their recipes, so that it stands for every step that led to the file."""
        named = ["@" + self.recipes[a] if a in self.recipes else "@out" if a == out else a for a in command]
        self.recipes[out] = hashlib.sha256(json.dumps(named).encode()).hexdigest()[:20]
        if not self.run:
            return
        done = subprocess.run(command, check=True, stderr=subprocess.PIPE, text=True)
        if done.stderr.strip():
            print(" ".join(command[3:]) + "\n  " + done.stderr.strip(), file=sys.stderr)

    def sox(self, out, *args):
        self.step(out, [*SOX, *[str(a) for a in args]])

    def synth(self, seconds, *spec, effects=()):
        """A new temp file from sox's generators."""
        out = self.temp()
        # Headroom first: filters overshoot a full-scale wave.
        self.sox(out, "-n", *OUT_FORMAT, out, "synth", seconds, *spec, "gain", "-6", *effects)
        return out

    def silence(self, seconds):
        out = self.temp()
        self.sox(out, "-n", *OUT_FORMAT, out, "trim", "0", seconds)
        return out

    def apply(self, source, *effects):
        out = self.temp()
        self.sox(out, source, *OUT_FORMAT, out, *effects)
        return out

    def concat(self, parts, *effects):
        out = self.temp()
        self.sox(out, *parts, *OUT_FORMAT, out, *effects)
        return out

    def mix(self, parts, *effects):
        """Mixes the parts, each at 0.6 so a few loud ones together stay in range."""
        if len(parts) == 1:
            return self.apply(parts[0], *effects)
        out = self.temp()
        inputs = []
        for p in parts:
            inputs += ["-v", "0.6", p]
        self.sox(out, "-m", *inputs, *OUT_FORMAT, out, *effects)
        return out

    def at(self, source, start):
        """The source delayed by `start` seconds."""
        return self.apply(source, "pad", f"{start:.5f}")

    def speak(self, text):
        raw = self.temp()
        self.step(raw, ["espeak-ng", *SPEAKER, "-w", raw, text])
        return raw


def wav_path(key):
    return os.path.join(AUDIO, key + ".wav")


def write(b, source, key, *effects):
    path = wav_path(key)
    if b.run:
        os.makedirs(os.path.dirname(path), exist_ok=True)
    b.sox(path, source, *OUT_FORMAT, path, *effects)
    b.made[key] = b.recipes[path]


def make_voice(b):
    # A short burst of static when the operator lets go of the talk button.
    squelch = b.synth(0.07, "whitenoise", effects=["highpass", "1200", "fade", "0", "0.07", "0.05", "gain", "-20"])
    for key, text in VOICE.items():
        spoken = b.apply(b.speak(text), *RADIO)
        write(b, b.concat([spoken, squelch]), "voice/" + key)


# ---------------------------------------------------------------- effects


def make_fx(b):
    write(b, b.synth(0.035, "sine", "2400", effects=["fade", "l", "0", "0.035", "0.03"]), "fx/click", "norm", "-4")

    blip_low = b.synth(0.07, "sine", "880", effects=["fade", "0.005", "0.07", "0.02"])
    blip_high = b.synth(0.12, "sine", "1320", effects=["fade", "0.005", "0.12", "0.08"])
    write(b, b.concat([blip_low, blip_high]), "fx/play_sound", "norm", "-4")

    crack = b.synth(0.45, "whitenoise", effects=["lowpass", "5000", "fade", "l", "0", "0.45", "0.44"])
    thump = b.synth(0.3, "sine", "110/40", effects=["fade", "l", "0", "0.3", "0.28"])
    write(b, b.mix([crack, thump]), "fx/fire_sound", "overdrive", "8", "pad", "0", "0.3", "reverb", "30",
          "norm", "-1")

    write(b, blast(b, 1.4), "fx/barrel_blast", "norm", "-1")

    # The station's two launchers: a short hard rattle per machine-gun shot, and the rocket's kick and hiss.
    rattle = b.synth(0.06, "whitenoise", effects=["lowpass", "6000", "fade", "l", "0", "0.06", "0.055"])
    kick = b.synth(0.05, "sine", "160/60", effects=["fade", "l", "0", "0.05", "0.045"])
    write(b, b.mix([rattle, kick]), "fx/machine_gun", "overdrive", "10", "norm", "-2")
    hiss = b.synth(0.2, "pinknoise", effects=["bandpass", "700", "300", "fade", "q", "0.02", "0.2", "0.12"])
    launch = b.synth(0.15, "sine", "90/35", effects=["fade", "l", "0", "0.15", "0.14"])
    write(b, b.mix([hiss, launch]), "fx/rocket_launch", "norm", "-2")

    # A jet passing low over the field, then the bombs landing.
    jet = b.synth(2.6, "pinknoise", effects=["lowpass", "1800", "highpass", "150", "fade", "q", "1.2", "2.6", "1.1",
                                              "gain", "-4"])
    boom = b.at(blast(b, 1.0), 1.5)
    write(b, b.mix([jet, boom]), "fx/air_strike_sound", "trim", "0", "2.6", "norm", "-1")

    # A second, rattling blast for the blast effect to draw from, so two barrels in a row differ.
    debris = b.synth(0.6, "whitenoise", effects=["bandpass", "2500", "1500", "fade", "l", "0.15", "0.6", "0.4",
                                                  "gain", "-10"])
    write(b, b.mix([blast(b, 0.7), b.at(debris, 0.1)]), "fx/blast_debris", "trim", "0", "0.7", "norm", "-1")

    notes = [("C5", 0.12), ("E5", 0.12), ("G5", 0.12), ("C6", 0.6)]
    fanfare = [b.synth(d, "square", n, effects=["lowpass", "3000", "fade", "0.005", d, d * 0.6, "gain", "-10"])
               for n, d in notes]
    write(b, b.concat(fanfare), "fx/mission_accomplish", "pad", "0", "0.35", "reverb", "40", "norm", "-3")

    # The golden bullet: a rising whoosh for its flight and a hard, wet impact.
    whoosh = b.synth(1.2, "pinknoise", effects=["bandpass", "900", "400", "fade", "q", "0.3", "1.2", "0.4"])
    write(b, whoosh, "fx/golden_bullet_moving", "norm", "-3")
    smack = b.synth(0.25, "brownnoise", effects=["lowpass", "1200", "fade", "l", "0", "0.25", "0.24"])
    write(b, b.mix([smack, b.synth(0.2, "sine", "90/45", effects=["fade", "l", "0", "0.2", "0.19"])]),
          "fx/golden_bullet_hit", "overdrive", "6", "norm", "-1")

    # Working the rifle: the bolt's two clacks, and a magazine going out and in.
    clack = b.synth(0.05, "whitenoise", effects=["highpass", "1500", "fade", "l", "0", "0.05", "0.045"])
    write(b, b.concat([clack, b.silence(0.18), clack]), "fx/bolt", "norm", "-4")
    write(b, b.concat([clack, b.silence(0.6), clack, b.silence(0.1), clack]), "fx/reload", "norm", "-4")


def blast(b, seconds):
    rumble = b.synth(seconds, "brownnoise", effects=["lowpass", "900", "fade", "l", "0.004", seconds, seconds - 0.02])
    hit = b.synth(0.4, "sine", "90/30", effects=["fade", "l", "0", "0.4", "0.38"])
    return b.mix([rumble, hit], "overdrive", "14", "reverb", "50")


# ---------------------------------------------------------------- music


def chord_pad(b, notes, seconds):
    """A soft pad: each note a sine with a slower triangle an octave down, faded in and out."""
    voices = [b.synth(seconds, "sine", n, effects=["gain", "-16"]) for n in notes]
    voices.append(b.synth(seconds, "triangle", notes[0], effects=["gain", "-20", "lowpass", "600"]))
    return b.mix(voices, "fade", "q", "0.6", seconds, "0.8", "tremolo", "0.25", "20")


def seamless(b, loop, seconds, *effects):
    """The loop with effects whose tails run over the seam: played twice, the second pass is kept."""
    twice = b.concat([loop, loop], *effects)
    return b.apply(twice, "trim", f"{seconds:.5f}", f"{seconds:.5f}")


def make_calm(b):
    # Am - F - C - G, three seconds each, with a few plucked notes drifting over it.
    bar = 3.0
    chords = [["A3", "C4", "E4"], ["F3", "A3", "C4"], ["C4", "E4", "G4"], ["G3", "B3", "D4"]]
    melody = [["E5", "C5"], ["A4", "C5"], ["G4", "E5"], ["D5", "B4"]]
    bars = []
    for chord, tune in zip(chords, melody):
        plucks = [b.at(b.synth(1.3, "pluck", n, effects=["gain", "-18", "fade", "0", "1.3", "1.0"]), i * 1.5)
                  for i, n in enumerate(tune)]
        bars.append(b.mix([chord_pad(b, chord, bar), *plucks], "trim", "0", bar))
    loop = b.concat(bars)
    write(b, seamless(b, loop, bar * len(bars), "reverb", "60", "50", "100"), "music/calm", "norm", "-3")


def drum_bar(b, step):
    """One bar of sixteen steps: kick on 1 and 3 (and the and of 4), snare on 2 and 4, hats on the eighths."""
    kick = b.synth(0.25, "sine", "150/45", effects=["fade", "l", "0", "0.25", "0.22", "gain", "-3"])
    snare = b.mix([b.synth(0.18, "whitenoise", effects=["highpass", "900", "fade", "l", "0", "0.18", "0.17",
                                                        "gain", "-8"]),
                   b.synth(0.12, "sine", "190", effects=["fade", "l", "0", "0.12", "0.11", "gain", "-8"])])
    hat = b.synth(0.05, "whitenoise", effects=["highpass", "6000", "fade", "l", "0", "0.05", "0.045", "gain", "-16"])
    hits = [(kick, s) for s in (0, 8, 14)] + [(snare, s) for s in (4, 12)] + [(hat, s) for s in range(0, 16, 2)]
    parts = [b.at(sound, s * step) for sound, s in hits]
    return b.mix(parts, "trim", "0", f"{16 * step:.5f}")


def bass_bar(b, root, step):
    """Driving sixteenths on the root, the octave on every fourth step."""
    notes = []
    for s in range(16):
        pitch = f"{root}+12" if s % 4 == 3 else root
        notes.append(b.synth(f"{step:.5f}", "sawtooth", f"%{pitch_offset(pitch)}",
                             effects=["lowpass", "700", "fade", "0.003", f"{step:.5f}", "0.03", "gain", "-14"]))
    return b.concat(notes)


def pitch_offset(note):
    """sox writes a pitch as semitones from A4 after '%'; notes here are 'D2' or 'D2+12'."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    base, _, extra = note.partition("+")
    semis = names[base[0]]
    rest = base[1:]
    if rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    return semis + 12 * (octave - 4) + (int(extra) if extra else 0)


def make_action(b):
    # 140 beats a minute, six bars in D minor.
    step = 60.0 / 140 / 4
    roots = ["D2", "D2", "Bb1", "C2", "D2", "A1"]
    stab_notes = {"D2": ["D4", "F4", "A4"], "Bb1": ["Bb3", "D4", "F4"], "C2": ["C4", "E4", "G4"],
                  "A1": ["A3", "C#4", "E4"]}
    drums = drum_bar(b, step)
    bars = []
    for root in roots:
        stab = b.mix([b.synth(0.35, "square", f"%{stab_pitch(n)}", effects=["gain", "-24"])
                      for n in stab_notes[root]], "lowpass", "2500", "fade", "0", "0.35", "0.25")
        bars.append(b.mix([drums, bass_bar(b, root, step), stab], "trim", "0", f"{16 * step:.5f}"))
    loop = b.concat(bars)
    write(b, seamless(b, loop, 16 * step * len(roots), "reverb", "20"), "music/action", "norm", "-2")


def stab_pitch(note):
    sharp = "#" in note
    return pitch_offset(note.replace("#", "")) + (1 if sharp else 0)


def make_jingles(b):
    up = [("C5", 0.15), ("E5", 0.15), ("G5", 0.15), ("C6", 0.9)]
    down = [("A4", 0.3), ("F4", 0.3), ("D4", 0.3), ("C#4", 0.9)]
    for key, tune in (("music/win_jingle", up), ("music/lose_jingle", down)):
        notes = [b.synth(d, "triangle", f"%{stab_pitch(n)}", effects=["fade", "0.01", d, d * 0.5, "gain", "-6"])
                 for n, d in tune]
        write(b, b.concat(notes), key, "pad", "0", "0.4", "reverb", "50", "norm", "-3")


# ---------------------------------------------------------------- main


def build(scratch, run):
    """Makes every clip (or, with `run` false, only works out their recipes); returns the builder."""
    b = builder(scratch, run)
    make_voice(b)
    make_fx(b)
    make_calm(b)
    make_action(b)
    make_jingles(b)
    return b


def digest(path):
    try:
        with open(path, "rb") as f:
            return hashlib.sha256(f.read()).hexdigest()[:20]
    except OSError:
        return None


def committed_wavs():
    keys = []
    for folder, _, files in os.walk(AUDIO):
        for name in files:
            if name.endswith(".wav"):
                keys.append(os.path.relpath(os.path.join(folder, name), AUDIO)[:-4].replace(os.sep, "/"))
    return sorted(keys)


def check():
    """The lines that name committed clips which are not what this tool makes today."""
    made = build("scratch", run=False).made
    try:
        with open(RECIPES, encoding="utf-8") as f:
            recorded = json.load(f)
    except (OSError, ValueError):
        recorded = {}
    stale = []
    for key, recipe in made.items():
        shown = os.path.relpath(wav_path(key), ROOT)
        entry = recorded.get(key, {})
        if entry.get("recipe") != recipe:
            stale.append(shown + " is stale: run tools/make_audio.py")
        elif digest(wav_path(key)) != entry.get("wav"):
            stale.append(shown + " differs from what tools/make_audio.py wrote: run it")
    for key in committed_wavs():
        if key not in made:
            stale.append(os.path.relpath(wav_path(key), ROOT) + " belongs to no clip of tools/make_audio.py")
    for key in recorded:
        if key not in made:
            stale.append(os.path.relpath(RECIPES, ROOT) + " lists \"%s\", which is no clip any more: run "
                         "tools/make_audio.py" % key)
    return stale


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="compare with the committed clips, write nothing")
    parser.add_argument("--list", action="store_true", help="print the clip keys and write nothing")
    args = parser.parse_args()
    if args.list:
        print("\n".join(build("scratch", run=False).made))
        return 0
    if args.check:
        stale = check()
        for line in stale:
            print(line, file=sys.stderr)
        return 1 if stale else 0
    for tool in ("espeak-ng", "sox"):
        if not shutil.which(tool):
            sys.exit(f"make_audio: {tool} is not installed (scripts/setup installs it)")
    with tempfile.TemporaryDirectory() as scratch:
        made = build(scratch, run=True).made
    recipes = {key: {"recipe": recipe, "wav": digest(wav_path(key))} for key, recipe in made.items()}
    content_json.write_if_changed(RECIPES, content_json.dumps(recipes), False, ROOT, "make_audio.py")
    total = sum(os.path.getsize(wav_path(key)) for key in made)
    print(f"make_audio: {len(made)} clips, {total / 1e6:.2f} MB under content/audio")
    return 0


if __name__ == "__main__":
    sys.exit(main())
