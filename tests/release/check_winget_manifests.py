#!/usr/bin/env python3
"""Checks a release's Windows Package Manager manifests against the rules of winget's
published manifest schema, version 1.6.0: the fields each kind of manifest requires,
the fields it may hold, and their patterns, lengths and choices.

    check_winget_manifests.py FOLDER

FOLDER holds one package version's multi-file manifest: the version manifest
<Id>.yaml, the installer manifest <Id>.installer.yaml and a locale manifest
<Id>.locale.<locale>.yaml per locale, the default locale's among them. Prints one line
per fault, naming the file and the field; the exit code is 1 if there is any.
"""
import pathlib
import re
import sys

import yaml

# Patterns and lengths as the schema gives them.
IDENTIFIER = r'^[^\.\s\\/:\*\?"<>\|\x01-\x1f]{1,32}(\.[^\.\s\\/:\*\?"<>\|\x01-\x1f]{1,32}){1,7}$'
VERSION = r'^[^\\/:\*\?"<>\|\x01-\x1f]+$'
LOCALE = r'^([a-zA-Z]{2,3}|[iI]-[a-zA-Z]+|[xX]-[a-zA-Z]{1,8})(-[a-zA-Z]{1,8})*$'
_PART = r'(0|[1-9][0-9]{0,3}|[1-5][0-9]{4}|6[0-4][0-9]{3}|65[0-4][0-9]{2}|655[0-2][0-9]|6553[0-5])'
MANIFEST_VERSION = rf'^{_PART}(\.{_PART}){{2}}$'
OS_VERSION = rf'^{_PART}(\.{_PART}){{0,3}}$'
URL = r'^([Hh][Tt][Tt][Pp][Ss]?)://.+$'
SHA256 = r'^[A-Fa-f0-9]{64}$'


def text(pattern=None, min_length=None, max_length=None, choices=None, const=None):
    return {'kind': 'text', 'pattern': pattern, 'min': min_length, 'max': max_length,
            'choices': choices, 'const': const}


def items(item, max_items=None, min_items=None):
    return {'kind': 'list', 'item': item, 'max': max_items, 'min': min_items}


def fields(known, required=()):
    return {'kind': 'map', 'fields': known, 'required': tuple(required)}


def manifest_version():
    return text(MANIFEST_VERSION)


COMMON = {
    'PackageIdentifier': text(IDENTIFIER, max_length=128),
    'PackageVersion': text(VERSION, max_length=128),
    'ManifestVersion': manifest_version(),
}

INSTALLER_TYPES = ['msix', 'msi', 'appx', 'exe', 'zip', 'inno', 'nullsoft', 'wix', 'burn', 'pwa', 'portable']
SWITCH = text(min_length=1, max_length=512)
PRODUCT_CODE = text(min_length=1, max_length=255)
# The fields an installer may give either for all its installers or for each one.
INSTALLER_FIELDS = {
    'InstallerLocale': text(LOCALE, max_length=20),
    'Platform': items(text(choices=['Windows.Desktop', 'Windows.Universal']), max_items=2),
    'MinimumOSVersion': text(OS_VERSION),
    'InstallerType': text(choices=INSTALLER_TYPES),
    'Scope': text(choices=['user', 'machine']),
    'InstallModes': items(text(choices=['interactive', 'silent', 'silentWithProgress']), max_items=3),
    'InstallerSwitches': fields({name: SWITCH for name in
                                 ['Silent', 'SilentWithProgress', 'Interactive', 'InstallLocation', 'Log',
                                  'Upgrade']} | {'Custom': text(min_length=1, max_length=2048)}),
    'UpgradeBehavior': text(choices=['install', 'uninstallPrevious', 'deny']),
    'Commands': items(text(min_length=1, max_length=40), max_items=16),
    'FileExtensions': items(text(VERSION, max_length=64), max_items=512),
    'ProductCode': PRODUCT_CODE,
    'ReleaseDate': text(r'^\d{4}-\d{2}-\d{2}$'),
    'ElevationRequirement': text(choices=['elevationRequired', 'elevationProhibited', 'elevatesSelf']),
    'AppsAndFeaturesEntries': items(fields({
        'DisplayName': text(min_length=1, max_length=256),
        'Publisher': text(min_length=1, max_length=256),
        'DisplayVersion': text(min_length=1, max_length=128),
        'ProductCode': PRODUCT_CODE,
        'UpgradeCode': PRODUCT_CODE,
        'InstallerType': text(choices=INSTALLER_TYPES),
    }), max_items=128),
}

TAG = text(min_length=1, max_length=40)
URL_FIELD = text(URL, max_length=2048)
LOCALE_FIELDS = {
    'PackageLocale': text(LOCALE, max_length=20),
    'Publisher': text(min_length=2, max_length=256),
    'PublisherUrl': URL_FIELD,
    'PublisherSupportUrl': URL_FIELD,
    'PrivacyUrl': URL_FIELD,
    'Author': text(min_length=2, max_length=256),
    'PackageName': text(min_length=2, max_length=256),
    'PackageUrl': URL_FIELD,
    'License': text(min_length=3, max_length=512),
    'LicenseUrl': URL_FIELD,
    'Copyright': text(min_length=3, max_length=512),
    'CopyrightUrl': URL_FIELD,
    'ShortDescription': text(min_length=3, max_length=256),
    'Description': text(min_length=3, max_length=10000),
    'Moniker': TAG,
    'Tags': items(TAG, max_items=16),
    'ReleaseNotes': text(min_length=1, max_length=10000),
    'ReleaseNotesUrl': URL_FIELD,
    'InstallationNotes': text(min_length=1, max_length=10000),
}

# Each kind of manifest, by its ManifestType.
MANIFESTS = {
    'version': fields(COMMON | {
        'DefaultLocale': text(LOCALE, max_length=20),
        'ManifestType': text(const='version'),
    }, ['PackageIdentifier', 'PackageVersion', 'DefaultLocale', 'ManifestType', 'ManifestVersion']),
    'installer': fields(COMMON | INSTALLER_FIELDS | {
        'Installers': items(fields(INSTALLER_FIELDS | {
            'Architecture': text(choices=['x86', 'x64', 'arm', 'arm64', 'neutral']),
            'InstallerUrl': URL_FIELD,
            'InstallerSha256': text(SHA256),
        }, ['Architecture', 'InstallerUrl', 'InstallerSha256']), min_items=1, max_items=1024),
        'ManifestType': text(const='installer'),
    }, ['PackageIdentifier', 'PackageVersion', 'Installers', 'ManifestType', 'ManifestVersion']),
    'defaultLocale': fields(COMMON | LOCALE_FIELDS | {'ManifestType': text(const='defaultLocale')},
                            ['PackageIdentifier', 'PackageVersion', 'PackageLocale', 'Publisher', 'PackageName',
                             'License', 'ShortDescription', 'ManifestType', 'ManifestVersion']),
    'locale': fields(COMMON | LOCALE_FIELDS | {'ManifestType': text(const='locale')},
                     ['PackageIdentifier', 'PackageVersion', 'PackageLocale', 'ManifestType', 'ManifestVersion']),
}


def check(value, rule, where, faults):
    """Adds to faults a line for each way value breaks rule."""
    if rule['kind'] == 'text':
        if not isinstance(value, str):
            faults.append(f'{where}: is not a single value')
            return
        if rule['const'] is not None and value != rule['const']:
            faults.append(f'{where}: is "{value}", not "{rule["const"]}"')
        if rule['choices'] is not None and value not in rule['choices']:
            faults.append(f'{where}: "{value}" is not one of {", ".join(rule["choices"])}')
        if rule['pattern'] is not None and not re.search(rule['pattern'], value):
            faults.append(f'{where}: "{value}" does not match {rule["pattern"]}')
        if rule['min'] is not None and len(value) < rule['min']:
            faults.append(f'{where}: "{value}" is shorter than {rule["min"]} characters')
        if rule['max'] is not None and len(value) > rule['max']:
            faults.append(f'{where}: is longer than {rule["max"]} characters')
    elif rule['kind'] == 'list':
        if not isinstance(value, list):
            faults.append(f'{where}: is not a list')
            return
        if rule['min'] is not None and len(value) < rule['min']:
            faults.append(f'{where}: has fewer than {rule["min"]} entries')
        if rule['max'] is not None and len(value) > rule['max']:
            faults.append(f'{where}: has more than {rule["max"]} entries')
        if len({yaml.safe_dump(entry) for entry in value}) != len(value):
            faults.append(f'{where}: has an entry twice')
        for index, entry in enumerate(value):
            check(entry, rule['item'], f'{where}[{index}]', faults)
    else:
        if not isinstance(value, dict):
            faults.append(f'{where}: is not a set of fields')
            return
        prefix = where if where.endswith(': ') else where + '.'
        for name in rule['required']:
            if name not in value:
                faults.append(f'{prefix}{name}: is required and missing')
        for name, entry in value.items():
            if name not in rule['fields']:
                faults.append(f'{prefix}{name}: is not a field the schema defines here')
            else:
                check(entry, rule['fields'][name], f'{prefix}{name}', faults)


def check_folder(folder):
    faults = []
    manifests = {}
    for path in sorted(folder.glob('*.yaml')):
        try:
            # Every value as text, as winget reads it: 1.10 stays "1.10".
            content = yaml.load(path.read_text(encoding='utf-8'), Loader=yaml.BaseLoader)
        except (UnicodeDecodeError, yaml.YAMLError) as error:
            faults.append(f'{path.name}: not UTF-8 YAML: {error}')
            continue
        kind = content.get('ManifestType') if isinstance(content, dict) else None
        if kind not in MANIFESTS:
            faults.append(f'{path.name}: ManifestType: "{kind}" is not one of {", ".join(MANIFESTS)}')
            continue
        check(content, MANIFESTS[kind], f'{path.name}: ', faults)
        manifests[path.name] = content

    kinds = [content['ManifestType'] for content in manifests.values()]
    for kind in ['version', 'installer', 'defaultLocale']:
        if kinds.count(kind) != 1:
            faults.append(f'{folder}: holds {kinds.count(kind)} manifests of type {kind}, not one')
    if faults:
        return faults

    version = next(content for content in manifests.values() if content['ManifestType'] == 'version')
    identifier = version['PackageIdentifier']
    for name, content in manifests.items():
        for field in ['PackageIdentifier', 'PackageVersion', 'ManifestVersion']:
            if content[field] != version[field]:
                faults.append(f'{name}: {field}: "{content[field]}", where the version manifest has "{version[field]}"')
        kind = content['ManifestType']
        expected = {'version': f'{identifier}.yaml', 'installer': f'{identifier}.installer.yaml'}.get(
            kind, f'{identifier}.locale.{content.get("PackageLocale")}.yaml')
        if name != expected:
            faults.append(f'{name}: a manifest of type {kind} is named {expected}')
        if kind == 'defaultLocale' and content['PackageLocale'] != version['DefaultLocale']:
            faults.append(f'{name}: PackageLocale: "{content["PackageLocale"]}", where the version manifest\'s '
                          f'DefaultLocale is "{version["DefaultLocale"]}"')
    installer = next(content for content in manifests.values() if content['ManifestType'] == 'installer')
    for index, entry in enumerate(installer['Installers']):
        if 'InstallerType' not in entry and 'InstallerType' not in installer:
            faults.append(f'{identifier}.installer.yaml: Installers[{index}]: InstallerType is required here or '
                          'for all installers')
    return faults


def main():
    if len(sys.argv) != 2:
        print('usage: check_winget_manifests.py FOLDER', file=sys.stderr)
        return 2
    faults = check_folder(pathlib.Path(sys.argv[1]))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
