// A particle's colour over its life times the material and its picture.
precision highp float;

in vec2 vUv;
in vec4 vColor;
in float vFog;

uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uFogColor;

out vec4 fragColor;

void main() {
    vec4 base = uColor * vColor * texture(uTexture, vUv);
    fragColor = vec4(mix(uFogColor, base.rgb, vFog), base.a);
}
