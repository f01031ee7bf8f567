# Chooses the sources a change can have broken when compiled on their own, and compiles
# them one by one (syntax and types only). Called by scripts/check-file-by-file:
#   file_by_file.py <root> <build> <jobs> <since> <cmake configuration words...>
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

root, build, jobs, since = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
configuration = sys.argv[5:]
root = os.path.realpath(root)
programs = (os.path.join(root, 'src') + os.sep, os.path.join(root, 'app') + os.sep)
tests = (os.path.join(root, 'tests') + os.sep,)
tree = programs + tests
folders = [os.path.join(root, 'src'), os.path.join(root, 'tests')]


def git(*words):
    run = subprocess.run(['git', '-C', root, *words], capture_output=True, text=True)
    return run.stdout.strip() if run.returncode == 0 else None


# The commit the changes are counted from and its name; None: every source.
def base_commit():
    if since == 'all':
        return None, 'all asked'
    if since:
        commit = git('rev-parse', '--verify', '-q', since + '^{commit}')
        if commit is None:
            sys.exit(f'check-file-by-file: NAVO_CHECK_SINCE={since} names no commit')
        return commit, since
    head = git('rev-parse', 'HEAD')
    for main in ('main', 'origin/main'):
        commit = git('merge-base', 'HEAD', main)
        if commit is None:
            continue
        if commit != head:
            return commit, f'the merge-base with {main}'
        # On main itself: what the last landing brought in.
        merge = git('rev-list', '--first-parent', '--merges', '-n', '1', 'HEAD')
        if merge:
            return git('rev-parse', merge + '^1'), f'the first parent of the newest merge, {merge[:8]}'
        before = git('rev-parse', '--verify', '-q', 'HEAD^')
        return (before, 'the commit before HEAD') if before else (None, 'no commit before HEAD')
    return None, 'no main to compare with'


# The files of the tree changed since Commit (committed, staged or not, new and untracked),
# as paths relative to the root.
def changed_since(commit):
    named = git('diff', '--name-only', '-z', commit) or ''
    new = git('ls-files', '--others', '--exclude-standard', '-z') or ''
    return {name for name in (named + '\0' + new).split('\0') if name}


include = re.compile(r'^[ \t]*#[ \t]*include[ \t]*([<"])([^>"]+)[>"]', re.M)
direct = {}


# The headers of the tree a file includes: by "" beside it first, then from src/ and
# tests/; by <> from src/ and tests/ only (a system header is found in neither).
def includes_of(name):
    if name not in direct:
        found = []
        try:
            text = open(name, encoding='utf-8', errors='replace').read()
        except OSError:
            text = ''
        for quote, header in include.findall(text):
            places = ([os.path.dirname(name)] if quote == '"' else []) + folders
            for folder in places:
                path = os.path.realpath(os.path.join(folder, header))
                if os.path.isfile(path):
                    found.append(path)
                    break
        direct[name] = found
    return direct[name]


# Whether Name, or a header of the tree it includes (through such headers), changed.
def touched(name, changed):
    seen, stack = set(), [os.path.realpath(name)]
    while stack:
        file = stack.pop()
        if file in changed:
            return True
        for header in includes_of(file):
            if header.startswith(tree) and header not in seen:
                seen.add(header)
                stack.append(header)
    return False


# Each source's compile line, with the tree's and the build's folders named alike so that
# two configurations in other folders compare: {source: line}, both so named.
def compile_lines(entries, source_root, build_root):
    def named(text):
        return text.replace(build_root, '<build>').replace(source_root, '<root>')
    lines = {}
    for entry in entries:
        words = shlex.split(entry['command'])
        if os.path.basename(words[0]) == 'ccache':
            words = words[1:]
        lines[named(os.path.realpath(entry['file']))] = named(' '.join(words))
    return lines


# The compile lines the base commit's CMake files give, or None where it can't be configured.
def base_compile_lines(commit):
    scratch = tempfile.mkdtemp(prefix='navo-file-by-file-')
    try:
        source, build_base = os.path.join(scratch, 'tree'), os.path.join(scratch, 'build')
        os.mkdir(source)
        archive = subprocess.Popen(['git', '-C', root, 'archive', commit], stdout=subprocess.PIPE)
        unpacked = subprocess.run(['tar', '-x', '-C', source], stdin=archive.stdout, capture_output=True)
        if archive.wait() != 0 or unpacked.returncode != 0:
            return None
        configured = subprocess.run(['cmake', '-S', source, '-B', build_base, *configuration], capture_output=True)
        if configured.returncode != 0:
            return None
        with open(os.path.join(build_base, 'compile_commands.json')) as database:
            return compile_lines(json.load(database), os.path.realpath(source), os.path.realpath(build_base))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def is_cmake_file(name):
    return os.path.basename(name) == 'CMakeLists.txt' or name.endswith('.cmake')


with open(os.path.join(build, 'compile_commands.json')) as database:
    entries = json.load(database)
program_entries = [e for e in entries if os.path.realpath(e['file']).startswith(programs)]
test_entries = [e for e in entries if os.path.realpath(e['file']).startswith(tests)]

commit, reason = base_commit()
relined = set()
if commit is not None:
    changed_names = changed_since(commit)
    changed = {os.path.realpath(os.path.join(root, name)) for name in changed_names}
    if os.path.join('scripts', 'install-deps') in changed_names:
        commit, reason = None, 'the dependencies installed changed'
    elif any(is_cmake_file(name) for name in changed_names):
        before = base_compile_lines(commit)
        if before is None:
            commit, reason = None, f'the CMake files changed and {commit[:8]} could not be configured'
        else:
            now = compile_lines(entries, root, os.path.realpath(build))
            # Only the tree's sources: the build's own (resources, moc) are not checked.
            relined = {name.replace('<root>', root, 1) for name, line in now.items()
                       if name.startswith('<root>') and before.get(name) != line}
            reason += f' ({len(relined)} compile lines changed)'
if commit is None:
    programs_chosen, tests_chosen = program_entries, test_entries
else:
    def chosen(entry):
        return os.path.realpath(entry['file']) in relined or touched(entry['file'], changed)
    programs_chosen = [e for e in program_entries if chosen(e)]
    tests_chosen = [e for e in test_entries if chosen(e)]
entries = programs_chosen + tests_chosen
which = f'every one, {reason}' if commit is None else f'those touched since {reason}'
if os.environ.get('NAVO_CHECK_LIST_ONLY'):
    for entry in entries:
        print(os.path.relpath(entry['file'], root))
    print(f'check-file-by-file: {len(entries)} sources chosen ({len(programs_chosen)} program, '
          f'{len(tests_chosen)} test: {which}), none compiled')
    sys.exit(0)


def check(entry):
    words = shlex.split(entry['command'])
    # The compiler itself: a check writes nothing a cache could keep.
    if os.path.basename(words[0]) == 'ccache':
        words = words[1:]
    line, skip = [], False
    for word in words:
        if skip:
            skip = False
        elif word == '-o':
            skip = True
        elif word != '-c':
            line.append(word)
    run = subprocess.run(line + ['-fsyntax-only'], cwd=entry['directory'], capture_output=True, text=True)
    return entry['file'], run.returncode, run.stderr


failed = []
with ThreadPoolExecutor(max_workers=jobs) as pool:
    for name, code, errors in pool.map(check, entries):
        if code != 0:
            failed.append(os.path.relpath(name, root))
            sys.stderr.write(errors)
print(f'check-file-by-file: {len(entries)} sources compiled one by one ({len(programs_chosen)} of the '
      f'{len(program_entries)} program sources and {len(tests_chosen)} of the {len(test_entries)} test sources: '
      f'{which}), {len(failed)} failed')
for name in failed:
    print(f'  {name} does not compile on its own: an include is missing')
sys.exit(1 if failed else 0)
