"""Draws docs/levels/difficulty.png from the generator's report: the score of every numbered level, the mean of
the ten levels ending at each one, and the kinds on a second axis."""
import csv
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def main(report, picture):
    with open(report, newline="", encoding="utf-8") as f:
        rows = [r for r in csv.DictReader(f) if r["file"].startswith("levels/Level")]
    levels = [int(r["level"]) for r in rows]
    scores = [float(r["score"]) for r in rows]
    kinds = [int(r["kinds"]) for r in rows]
    spare = [(int(r["level"]), float(r["score"])) for r in rows if r["spare"] == "1"]
    window = [sum(scores[max(0, i - 9):i + 1]) / len(scores[max(0, i - 9):i + 1]) for i in range(len(scores))]

    plt.rcParams["svg.hashsalt"] = "levelgen"
    fig, ax = plt.subplots(figsize=(10, 4.5), dpi=100)
    ax.plot(levels, scores, color="#8d99ae", linewidth=1, label="score of the level")
    ax.scatter([s[0] for s in spare], [s[1] for s in spare], s=12, color="#ef476f", zorder=3,
               label="spare-column level")
    ax.plot(levels, window, color="#118ab2", linewidth=2, label="mean of the last ten levels")
    ax.set_xlabel("level")
    ax.set_ylabel("difficulty score")
    ax.set_xlim(1, levels[-1])
    ax.grid(alpha=0.3)
    second = ax.twinx()
    second.step(levels, kinds, where="post", color="#06d6a0", linewidth=1.5, label="kinds")
    second.set_ylabel("kinds")
    second.set_ylim(0, 13)
    lines, labels = ax.get_legend_handles_labels()
    more, more_labels = second.get_legend_handles_labels()
    ax.legend(lines + more, labels + more_labels, loc="upper left", fontsize=8)
    fig.tight_layout()
    # No software or date stamp, so the same report gives the same bytes.
    fig.savefig(picture, metadata={"Software": None})
    print(f"{picture}: {len(levels)} levels")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
