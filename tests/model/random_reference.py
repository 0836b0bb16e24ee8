#!/usr/bin/env python3
"""Expected values of tests/model/random_test.cpp, computed apart from the
program: SplitMix64 and xoshiro256** as in the public-domain reference C code
of D. Blackman and S. Vigna (https://prng.di.unimi.it/splitmix64.c and
https://prng.di.unimi.it/xoshiro256starstar.c), the state seeded by four
SplitMix64 outputs as the reference code advises, the bounded draw by
rejecting the low remainder (OpenBSD's arc4random_uniform.c, on 64 bits) and
the shuffle of Durstenfeld (CACM 7(7), 1964, Algorithm 235; Knuth, TAOCP 2,
3.4.2, Algorithm P). Checks itself first against the outputs published with
the reference code by the Rand project (rand_xoshiro, tests "reference").
Given the test's source file, it also fails unless every vector stands there."""

import re
import sys

MASK = (1 << 64) - 1


def splitmix64(x):
    x = (x + 0x9E3779B97F4A7C15) & MASK
    z = x
    z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK
    z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK
    return x, z ^ (z >> 31)


def rotl(x, k):
    return ((x << k) | (x >> (64 - k))) & MASK


class Xoshiro256StarStar:
    def __init__(self, state):
        self.s = list(state)

    @classmethod
    def seeded(cls, seed):
        x = seed & MASK  # a signed seed in two's complement
        state = []
        for _ in range(4):
            x, value = splitmix64(x)
            state.append(value)
        return cls(state)

    def next(self):
        s = self.s
        result = (rotl((s[1] * 5) & MASK, 7) * 9) & MASK
        t = (s[1] << 17) & MASK
        s[2] ^= s[0]
        s[3] ^= s[1]
        s[1] ^= s[2]
        s[0] ^= s[3]
        s[2] ^= t
        s[3] = rotl(s[3], 45)
        return result

    def below(self, bound):
        threshold = ((1 << 64) - bound) % bound
        while True:
            r = self.next()
            if r >= threshold:
                return r % bound

    def shuffle(self, items):
        for i in range(len(items), 1, -1):
            j = self.below(i)
            items[i - 1], items[j] = items[j], items[i - 1]


def self_check():
    g = Xoshiro256StarStar([1, 2, 3, 4])
    assert [g.next() for _ in range(10)] == [
        11520, 0, 1509978240, 1215971899390074240, 1216172134540287360, 607988272756665600,
        16172922978634559625, 8476171486693032832, 10595114339597558777, 2904607092377533576]
    x, out = 1477776061723855037, []
    for _ in range(4):
        x, value = splitmix64(x)
        out.append(value)
    assert out == [1985237415132408290, 2979275885539914483, 13511426838097143398, 8488337342461049707]


def vectors():
    def outputs(seed, count, draw):
        g = Xoshiro256StarStar.seeded(seed)
        return [draw(g) for _ in range(count)]

    def shuffled(seed, count):
        items = list(range(count))
        Xoshiro256StarStar.seeded(seed).shuffle(items)
        return items

    return {
        "seed 123456, next()": outputs(123456, 5, lambda g: g.next()),
        "seed -5, next()": outputs(-5, 3, lambda g: g.next()),
        "seed 20250314, below(7)": outputs(20250314, 12, lambda g: g.below(7)),
        "seed 20250314, below(2^63 + 1)": outputs(20250314, 6, lambda g: g.below((1 << 63) + 1)),
        "seed 123456, shuffle(0..9)": shuffled(123456, 10),
        "seed 424242, shuffle(0..19)": shuffled(424242, 20),
    }


def main():
    self_check()
    found = True
    # With the test's source as argument: every vector must stand in it, so
    # that its expected values cannot drift from this computation.
    source = None
    if len(sys.argv) > 1:
        with open(sys.argv[1], encoding="utf-8") as f:
            source = re.sub(r"\s+|ULL", "", f.read())
    for name, values in vectors().items():
        print(f"{name}: {values}")
        if source is not None and "{" + ",".join(map(str, values)) + "}" not in source:
            print(f"  missing from {sys.argv[1]}")
            found = False
    sys.exit(0 if found else 1)


if __name__ == "__main__":
    main()
