#!/usr/bin/env python3
"""Writes the WiX description of the MSI for the laid-out program folder.

Usage: make-wxs.py APP_FOLDER VERSION WXS
The .wxs goes beside APP_FOLDER: wixl takes file names relative to it.
Prints the package code, which wixl itself would draw at random.

Every GUID is derived from the version and the file's path, never drawn at
random, so the same program gives the same installer; the upgrade code stays
the same for every version.
"""
import os
import sys
import uuid
from xml.sax.saxutils import quoteattr

NAMESPACE = uuid.UUID("6d1f3c1e-4f59-4b6e-9a55-3d0f1a7c2b90")
UPGRADE_CODE = "{2F9A8E3B-5C71-4D0A-B6E2-8A1C4F3D7E65}"
CAPTION = "랜덤문자열생성기"
EXE = "random-string-generator.exe"


def guid(*parts):
    return "{%s}" % str(uuid.uuid5(NAMESPACE, "/".join(parts))).upper()


def identifier(kind, path):
    return kind + "_" + uuid.uuid5(NAMESPACE, path).hex[:20]


def directory(root, relative, version, lines, components, depth):
    folder = os.path.join(root, relative)
    indent = "  " * depth
    for name in sorted(os.listdir(folder)):
        path = os.path.join(relative, name) if relative else name
        full = os.path.join(root, path)
        source = os.path.join(os.path.basename(root), path)
        if os.path.isdir(full):
            lines.append(f"{indent}<Directory Id={quoteattr(identifier('dir', path))} Name={quoteattr(name)}>")
            directory(root, path, version, lines, components, depth + 1)
            lines.append(f"{indent}</Directory>")
            continue
        component = identifier("cmp", path)
        components.append(component)
        lines.append(f"{indent}<Component Id={quoteattr(component)} Guid={quoteattr(guid(version, path))} Win64=\"yes\">")
        lines.append(f"{indent}  <File Id={quoteattr(identifier('file', path))} Name={quoteattr(name)} "
                     f"Source={quoteattr(source)} KeyPath=\"yes\">")
        if path == EXE:
            lines.append(f"{indent}    <Shortcut Id=\"StartMenuShortcut\" Directory=\"ProgramMenuFolder\" "
                         f"Name={quoteattr(CAPTION)} WorkingDirectory=\"INSTALLDIR\" Advertise=\"no\"/>")
        lines.append(f"{indent}  </File>")
        lines.append(f"{indent}</Component>")


def main():
    root, version, wxs = sys.argv[1], sys.argv[2], sys.argv[3]
    lines, components = [], []
    directory(root, "", version, lines, components, 5)
    body = "\n".join(lines)
    refs = "\n".join(f"      <ComponentRef Id={quoteattr(c)}/>" for c in components)
    text = f"""<?xml version="1.0" encoding="utf-8"?>
<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">
  <Product Id="{guid('product', version)}" Name="{CAPTION}" Language="1042" Codepage="949"
           Version="{version}" Manufacturer="The Random String Generator developers"
           UpgradeCode="{UPGRADE_CODE}">
    <Package InstallerVersion="500" Compressed="yes"
             InstallScope="perMachine" Languages="1042" SummaryCodepage="949"
             Description="{CAPTION} {version}" Manufacturer="The Random String Generator developers"/>
    <MajorUpgrade DowngradeErrorMessage="A newer version is already installed."/>
    <Media Id="1" Cabinet="program.cab" EmbedCab="yes"/>
    <Icon Id="ProgramIcon.exe" SourceFile={quoteattr(os.path.join(os.path.basename(root), EXE))}/>
    <Property Id="ARPPRODUCTICON" Value="ProgramIcon.exe"/>
    <Property Id="ARPNOMODIFY" Value="1"/>
    <Directory Id="TARGETDIR" Name="SourceDir">
      <Directory Id="ProgramFiles64Folder">
        <Directory Id="INSTALLDIR" Name="Random String Generator">
{body}
        </Directory>
      </Directory>
      <Directory Id="ProgramMenuFolder"/>
    </Directory>
    <Feature Id="Program" Level="1">
{refs}
    </Feature>
  </Product>
</Wix>"""
    with open(wxs, "w", encoding="utf-8") as out:
        out.write(text + "\n")
    print(guid("package", version))


if __name__ == "__main__":
    main()
