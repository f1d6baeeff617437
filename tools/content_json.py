"""Writes content JSON the way our hand-written files look: short values on one line, long objects and
lists broken up, so generated files stay readable and diffs stay small. Output is deterministic."""

import json
import os

LINE = 110


def _inline(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def _scalar_list(value):
    return isinstance(value, list) and all(not isinstance(v, (dict, list)) for v in value)


def _write(value, indent, out, column=None):
    """Appends `value` starting at `column` (default `indent`); lines inside it are indented by `indent`."""
    column = indent if column is None else column
    text = _inline(value)
    if column + len(text) <= LINE or not isinstance(value, (dict, list)):
        out.append(text)
        return
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        out.append("{\n")
        items = list(value.items())
        for i, (key, item) in enumerate(items):
            head = pad + json.dumps(key) + ": "
            out.append(head)
            _write(item, indent + 2, out, len(head))
            out.append(",\n" if i + 1 < len(items) else "\n")
        out.append(" " * indent + "}")
        return
    if _scalar_list(value) or all(isinstance(v, list) and _scalar_list(v) for v in value):
        # Numbers, names and small vectors: packed into lines rather than one per line.
        out.append("[\n")
        line = pad
        for i, item in enumerate(value):
            piece = _inline(item) + ("," if i + 1 < len(value) else "")
            if line != pad and len(line) + 1 + len(piece) > LINE:
                out.append(line.rstrip() + "\n")
                line = pad
            line += piece + " "
        out.append(line.rstrip() + "\n" + " " * indent + "]")
        return
    out.append("[\n")
    for i, item in enumerate(value):
        out.append(pad)
        _write(item, indent + 2, out)
        out.append(",\n" if i + 1 < len(value) else "\n")
    out.append(" " * indent + "]")


def dumps(value):
    """The file text for a JSON value, ending in a newline."""
    out = []
    _write(value, 0, out)
    return "".join(out) + "\n"


def rounded(v, digits=2):
    """A coordinate as written to content: a few decimals, and whole numbers without a point."""
    r = round(float(v), digits)
    return int(r) if r == int(r) else r


def vec(v, digits=2):
    return [rounded(c, digits) for c in v]


def write_if_changed(path, text, check, root, tool):
    """Writes `text` to `path` unless it already holds it. In check mode writes nothing and returns the
    line that reports the stale file; otherwise returns None, having written (and said so) if needed."""
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return None
    except FileNotFoundError:
        pass
    if check:
        return os.path.relpath(path, root) + " is stale: run tools/" + tool
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    print("wrote " + os.path.relpath(path, root))
    return None
