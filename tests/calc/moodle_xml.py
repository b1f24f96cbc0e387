#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Zespół Lumastra
# SPDX-License-Identifier: GPL-3.0-or-later
"""lumastra-calc exercises --format moodle, read by an XML parser: the file parses as Moodle's
question format, one question a task after the category, and every numerical field holds the
calculator's own key (--json) with the window's tolerance; reach tasks are essays with the key for
the grader.

Usage: moodle_xml.py LUMASTRA_CALC
"""
import json
import math
import re
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET

calc = sys.argv[1]
failures = []


def fail(what):
    failures.append(what)


def run(*args):
    return subprocess.run([calc, *map(str, args)], check=True, capture_output=True, text=True).stdout


def f32(x):
    return struct.unpack('f', struct.pack('f', float(x)))[0]


def fields(html):
    """The numerical fields of a cloze text: for each, its answers as (value, tolerance, fraction)."""
    out = []
    for body in re.findall(r'\{1:NUMERICAL:([^}]*)\}', html):
        answers = []
        for alternative in body.split('~'):
            m = re.fullmatch(r'(=|%(\d+)%)([-0-9.]+):([0-9.]+)', alternative)
            if not m:
                fail('unreadable answer %r' % alternative)
                continue
            fraction = 100 if m.group(1) == '=' else int(m.group(2))
            answers.append((float(m.group(3)), float(m.group(4)), fraction))
        out.append(answers)
    return out


def text(question, element):
    node = question.find(element + '/text')
    return '' if node is None or node.text is None else node.text


def steps(task):
    return ', then '.join('%s%d about %s%s' % ('+' if s['angle'] > 0 else '', s['angle'], s['axis'],
                                               '' if s['frame'] == 'base' else "'")
                          for s in task['answer']['steps'])


def check_values(where, got, want, tolerances, angles):
    if len(got) != len(want):
        fail('%s: %d fields, not %d' % (where, len(got), len(want)))
        return
    for field, value, tolerance, angle in zip(got, want, tolerances, angles):
        first = field[0]
        # The key's own number, read back as the float it was.
        if f32(first[0]) != f32(value) or first[1] != tolerance or first[2] != 100:
            fail('%s: field %r, key %r with tolerance %r' % (where, field, value, tolerance))
        # An angle at the end of its range: the same angle a whole turn away, nothing else.
        more = field[1:]
        wrap = angle and abs(value) > 180 - tolerance
        if more != ([(f32(value - math.copysign(360, value)), tolerance, 100)] if wrap else []) and not (
                wrap and len(more) == 1 and abs(more[0][0] - (value - math.copysign(360, value))) < 1e-3):
            fail('%s: alternatives %r for %r' % (where, more, value))


for seed, count in ((12345, 5), (2024, 40)):
    key = [json.loads(line) for line in run('exercises', '--seed', seed, '--count', count, '--json').splitlines()]
    try:
        quiz = ET.fromstring(run('exercises', '--seed', seed, '--count', count, '--format', 'moodle'))
    except ET.ParseError as e:
        fail('seed %d: not XML: %s' % (seed, e))
        continue
    if quiz.tag != 'quiz':
        fail('seed %d: root %s' % (seed, quiz.tag))
    questions = quiz.findall('question')
    if not questions or questions[0].get('type') != 'category' or str(seed) not in text(questions[0], 'category'):
        fail('seed %d: no category first' % seed)
    questions = questions[1:]
    if len(questions) != count:
        fail('seed %d: %d questions, not %d' % (seed, len(questions), count))
    kinds = set()
    for task, q in zip(key, questions):
        where = 'seed %d task %d' % (seed, task['task'])
        if not text(q, 'name') or not text(q, 'questiontext') or q.find('questiontext').get('format') != 'html':
            fail(where + ': no name or question text')
        answer = task['answer']
        kind = task['kind']
        if kind == 'reach':
            kinds.add(kind)
            if q.get('type') != 'essay' or steps(task) not in text(q, 'graderinfo') \
                    or steps(task) not in text(q, 'generalfeedback'):
                fail(where + ': not an essay with the key ' + steps(task))
            continue
        html = text(q, 'questiontext')
        if kind == 'line':
            kinds.add(kind)
            if q.get('type') != 'cloze':
                fail(where + ': not cloze')
            check_values(where, fields(html), answer['line'] + [answer['angle']], [0.005] * 3 + [0.5],
                         [False] * 4)
            continue
        # Euler: the set with beta in the half of its range the question names.
        letters = task['case'].replace(' ', '').replace("'", '')
        proper = letters[0] == letters[2]
        inside = (lambda b: b >= 0) if proper else (lambda b: abs(b) <= 90)
        chosen = answer['euler1'] if inside(answer['euler1'][1]) else answer['euler2']
        kinds.add(kind)
        if q.get('type') != 'cloze' or task['case'] not in html:
            fail(where + ': not cloze, or no case ' + task['case'])
        check_values(where, fields(html), chosen, [0.5] * 3, [True, False, True])
    if seed == 2024 and not {'reach', 'line', 'euler'} <= kinds:
        fail('seed 2024 has not every kind of task: %r' % kinds)


def accepted(field, value):
    """Whether Moodle gives the field's full mark to the value."""
    return any(fraction == 100 and abs(value - answer) <= tolerance for answer, tolerance, fraction in field)


# Every line question of seeds 0 to 304: the right answers as a student writes them (the line to two
# decimals, the angle whole) are the key's line and angle and, for a half turn, the same turn about
# the opposite line. Moodle takes each of them exactly when it keeps the question's rule: the angle
# from 0 to 180 degrees, and at 180 the line's first non-zero component positive.
RULE = 'give it with the direction whose first non-zero component is positive'
lines = halves = 0
for seed in range(305):
    key = [json.loads(line) for line in run('exercises', '--seed', seed, '--count', 10, '--json').splitlines()]
    quiz = ET.fromstring(run('exercises', '--seed', seed, '--count', 10, '--format', 'moodle'))
    for task, q in zip(key, quiz.findall('question')[1:]):
        if task['kind'] != 'line':
            continue
        lines += 1
        where = 'seed %d task %d' % (seed, task['task'])
        html = text(q, 'questiontext')
        if RULE not in html:
            fail(where + ': the question does not say which way round a half turn is given')
        got = fields(html)
        line, angle = task['answer']['line'], task['answer']['angle']
        answers = [([round(x, 2) for x in line], round(angle))]
        if angle > 180 - 0.5:
            halves += 1
            answers.append(([round(-x, 2) for x in line], round(angle)))
        for direction, degrees in answers:
            first = next((x for x in direction if x != 0), 0)
            keeps_rule = 0 <= degrees <= 180 and (degrees != 180 or first > 0)
            takes = len(got) == 4 and all(accepted(f, v) for f, v in zip(got, direction + [degrees]))
            if takes != keeps_rule:
                fail('%s: (%r, %r) %s by Moodle, but it %s the rule' % (
                    where, direction, degrees, 'taken' if takes else 'refused', 'keeps' if keeps_rule else 'breaks'))
if lines < 900 or halves < 80:
    fail('only %d line tasks, %d half turns' % (lines, halves))

for f in failures:
    print('FAIL:', f)
sys.exit(1 if failures else 0)
